#include "PageFiles.h"

#include <QtEndian>

#include "CodePages.h"
#include "PageParts.h"
#include "TAtomicFileWriter.h"
#include "IUserPrompts.h"
#include "TextSearch.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileDevice>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <span>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

bool startsWith(const QByteArray& bytes, std::initializer_list<unsigned char> mark)
{
    if (bytes.size() < qsizetype(mark.size()))
        return false;
    qsizetype i = 0;
    for (const unsigned char byte : mark)
        if (static_cast<unsigned char>(bytes[i++]) != byte)
            return false;
    return true;
}

// UTF-8 to text keeping a U+FEFF at the start: the page's own mark has
// already been taken off, and QString::fromUtf8 would drop one more.
QString fromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QString fromUtf16(const QByteArray& bytes, qsizetype offset, bool bigEndian)
{
    const qsizetype units = (bytes.size() - offset) / 2;
    QString text(units, Qt::Uninitialized);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData()) + offset;
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned char first = data[2 * i];
        const unsigned char second = data[2 * i + 1];
        text[i] = QChar(bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first));
    }
    return text;
}

// Valid UTF-8 with at least one character beyond ASCII: text that no
// single-byte page would make by chance.
bool looksUtf8(const QByteArray& bytes)
{
    const bool beyondAscii = std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return (c & 0x80) != 0; });
    if (!beyondAscii)
        return false;
    QString text;
    return DecodeValidUtf8(bytes, text);
}

// GetCharset of the bytes read as Latin-1, without decoding the page: no
// Latin-1 letter beyond ASCII lowers to an ASCII one, so the marker is
// compared byte by byte.
QString declaredCharset(const QByteArray& bytes)
{
    static constexpr char marker[] = "charset";
    constexpr qsizetype markerSize = sizeof(marker) - 1;
    const QByteArrayView view(bytes);
    for (qsizetype equals = view.indexOf('=', markerSize); equals >= 0; equals = view.indexOf('=', equals + 1)) {
        qsizetype i = 0;
        while (i < markerSize && (view[equals - markerSize + i] | 0x20) == marker[i])
            ++i;
        if (i < markerSize)
            continue;
        qsizetype start = equals + 1;
        if (start < view.size() && (view[start] == '"' || view[start] == '\''))
            ++start;
        qsizetype end = start;
        while (end < view.size()) {
            const char c = view[end];
            if (c == '\t' || c == '\n' || c == '\r' || c == '"' || c == '\'' || c == '>')
                break;
            ++end;
        }
        return ToLowerSameLength(QString::fromLatin1(view.sliced(start, end - start)));
    }
    return QString();
}

bool writeFileAtomically(const QString& file, std::initializer_list<QByteArrayView> parts, QString* error)
{
    TAtomicFileWriter out(file);
    if (!out.Open(error))
        return false;
    for (const QByteArrayView bytes : parts)
        if (!out.Write(bytes))
            break;
    return out.Commit(error);
}

void writeBytes(QIODevice* stream, const QByteArray& bytes)
{
    if (stream == nullptr)
        return;
    stream->seek(0);
    const qint64 written = stream->write(bytes);
    if (written < 0)
        return;
    if (auto* buffer = qobject_cast<QBuffer*>(stream)) {
        if (buffer->buffer().size() > written)
            buffer->buffer().truncate(written);
    } else if (auto* file = qobject_cast<QFileDevice*>(stream)) {
        if (file->size() > written)
            file->resize(written);
    }
}

// Reads a regular file whole; false with a message when that fails.
bool readFile(const QString& file, QByteArray& bytes, QString& error)
{
    struct stat status {};
    if (::stat(QFile::encodeName(file).constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        error = QStringLiteral("Cannot open file \"%1\". It is not a file.").arg(file);
        return false;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open file \"%1\". %2").arg(file, in.errorString());
        return false;
    }
    bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        error = QStringLiteral("Cannot read file \"%1\". %2").arg(file, in.errorString());
        return false;
    }
    return true;
}

bool exists(const QString& file)
{
    return QFileInfo(file).exists();
}

// The regular file open as `fd` read whole with, as a rule, one read;
// false when it is no regular file or anything fails. Closes `fd`.
bool readRegular(int fd, QByteArray& bytes)
{
    struct stat status {};
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    // One byte more than the size: a read that falls short of it is the end.
    if (ok)
        bytes.resize(qsizetype(status.st_size) + 1);
    qsizetype filled = 0;
    while (ok) {
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        filled += got;
        if (filled < bytes.size())
            break;
        bytes.resize(bytes.size() * 2); // the file grew
    }
    ::close(fd);
    bytes.truncate(filled);
    return ok;
}

// The bytes of a file to decode: empty for a missing file, and for one
// that cannot be read (`error` set).
QByteArray readExisting(const QString& file, QString* error)
{
    // Builds read tens of thousands of pages: a regular file costs one
    // open (not blocking on a pipe), one status of what it opened and one
    // read. Anything else, or a failure, takes the path below, which says
    // why.
    if (file.isEmpty())
        return QByteArray();
    const QByteArray path = QFile::encodeName(file);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR))
        return QByteArray();
    if (fd >= 0) {
        QByteArray bytes;
        if (readRegular(fd, bytes))
            return bytes;
    }
    if (!exists(file))
        return QByteArray();
    // A lock another program holds does not keep a reader out here, so the
    // file is read in place rather than through a copy.
    QByteArray bytes;
    QString readError;
    if (!readFile(file, bytes, readError)) {
        if (error != nullptr)
            *error = readError;
        return QByteArray();
    }
    return bytes;
}

} // namespace

bool IsFileLocked(const QString& file)
{
    if (!exists(file))
        return false;
    // LibreOffice marks a document it has open with a lock file beside it.
    const QFileInfo info(file);
    if (exists(info.dir().filePath(QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#'))))
        return true;
    // Opening for writing changes nothing, and fails where a save would.
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return true;
    bool locked = false;
    // Only a lock for writing keeps a reader out, as a file open without
    // sharing does on Windows.
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
#ifdef F_OFD_GETLK
    // Open-file-description locks also see the locks of this very process.
    const int query = F_OFD_GETLK;
#else
    const int query = F_GETLK;
#endif
    if (::fcntl(fd, query, &lock) == 0 && lock.l_type != F_UNLCK)
        locked = true;
    if (!locked) {
        if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
            locked = errno == EWOULDBLOCK;
        else
            ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return locked;
}

QString DecodeTextBytes(const QByteArray& bytes, const QString& codePage)
{
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return fromUtf8(QByteArrayView(bytes).sliced(3));
    if (startsWith(bytes, {0xFF, 0xFE}))
        return fromUtf16(bytes, 2, false);
    if (startsWith(bytes, {0xFE, 0xFF}))
        return fromUtf16(bytes, 2, true);

    int page = -1;
    bool ok = false;
    const int given = codePage.trimmed().toInt(&ok);
    if (ok)
        page = given;
    if (page < 0) {
        // Charset declarations are ASCII: finding one needs no real decoding.
        const QString charset = declaredCharset(bytes);
        const int declared = charset.isEmpty() ? 0 : CodePageForCharset(charset);
        if (declared != 0)
            page = declared;
        else if (looksUtf8(bytes))
            return fromUtf8(bytes);
    }
    return AnsiToText(bytes, page < 0 ? 0 : page);
}

QString DecodeTextFile(const QString& file, const QString& codePage)
{
    return DecodeTextBytes(readExisting(file, nullptr), codePage);
}

QString ReadTextFile(const QString& file, const QString& codePage, QString* error)
{
    return DecodeTextBytes(readExisting(file, error), codePage);
}

TPageEncoding PageEncodingOf(const QByteArray& bytes)
{
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return {EncodingUtf8, true};
    if (startsWith(bytes, {0xFF, 0xFE}) || startsWith(bytes, {0xFE, 0xFF}))
        return {EncodingUtf16, true};
    const int declared = GetEncodingType(QString::fromLatin1(bytes));
    if (declared == EncodingUtf16)
        return {EncodingUtf16, true};
    if (declared != EncodingAnsi)
        return {declared, false};
    return {looksUtf8(bytes) ? EncodingUtf8 : EncodingAnsi, false};
}

QString ReadPageFile(const QString& file, TPageEncoding& encoding, QString* error)
{
    const QByteArray bytes = readExisting(file, error);
    encoding = PageEncodingOf(bytes);
    return DecodeTextBytes(bytes);
}

int GetEncodingType(const QString& html)
{
    const QString charset = GetCharset(html);
    if (charset == u"utf-8")
        return EncodingUtf8;
    if (charset == u"unicode")
        return EncodingUtf16;
    if (charset.isEmpty())
        return EncodingAnsi;
    return CodePageForCharset(charset);
}

QByteArray EncodeText(const QString& text, int type)
{
    if (type == EncodingUtf8) {
        // The mark goes into the room the conversion leaves: a page of tens
        // of megabytes is not copied once more.
        QByteArray bytes = text.toUtf8();
        bytes.prepend("\xEF\xBB\xBF", 3);
        return bytes;
    }
    if (type == EncodingUtf16) {
        QByteArray bytes(2 + 2 * text.size(), Qt::Uninitialized);
        char* data = bytes.data();
        data[0] = char(0xFF);
        data[1] = char(0xFE);
        qToLittleEndian<char16_t>(text.utf16(), text.size(), data + 2);
        return bytes;
    }
    return TextToAnsi(text, type <= 0 ? 0 : type);
}

QByteArray EncodeHtml(const QString& html)
{
    return EncodePage(html, {GetEncodingType(html), true});
}

QByteArray EncodePage(const QString& html, const TPageEncoding& encoding, bool* widened)
{
    const int type = encoding.Type;
    if (widened != nullptr)
        *widened = false;
    // Pages run to tens of megabytes (a single HTML file): no mark is put on
    // only to be taken off again.
    if (type == EncodingUtf8)
        return encoding.Mark ? EncodeText(html, type) : html.toUtf8();
    QByteArray bytes = EncodeText(html, type);
    if (type != EncodingUtf16 && AnsiToText(bytes, type <= 0 ? 0 : type) != html) {
        // Readers believe a declaration over the bytes, so it must name what they are.
        const bool declared = !GetCharset(html).isEmpty();
        bytes = EncodeText(declared ? SetCharset(html, QStringLiteral("utf-8")) : html, EncodingUtf8);
        if (widened != nullptr)
            *widened = true;
    }
    return bytes;
}

void WriteTextToStream(const QString& text, int type, QIODevice* stream)
{
    writeBytes(stream, EncodeText(text, type));
}

void SaveHtmlToStream(const QString& html, QIODevice* stream)
{
    writeBytes(stream, EncodeHtml(html));
}

bool SaveTextFile(const QString& text, const QString& file, int type, QString* error)
{
    if (text.isEmpty())
        return true;
    // The text already is UTF-16 in the machine's order: a project file of
    // megabytes is written from it without a copy.
    if (type == EncodingUtf16 && QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        return writeFileAtomically(file, {QByteArrayView("\xFF\xFE", 2),
                                          QByteArrayView(reinterpret_cast<const char*>(text.utf16()), 2 * text.size())},
                                   error);
    return writeFileAtomically(file, {EncodeText(text, type)}, error);
}

bool SaveBuiltFile(const QString& file, const std::vector<QByteArrayView>& parts, QString* error)
{
    const auto fail = [error](int code) {
        if (error != nullptr)
            *error = qt_error_string(code);
        return false;
    };
    QByteArray target = QFile::encodeName(file);
    struct stat existing {};
    bool exists = ::lstat(target.constData(), &existing) == 0;
    if (exists && S_ISLNK(existing.st_mode)) {
        // The file the link leads to is replaced; the link stays.
        const QFileInfo link(file);
        const QString leadsTo = link.canonicalFilePath();
        target = QFile::encodeName(leadsTo.isEmpty() ? link.symLinkTarget() : leadsTo);
        exists = ::lstat(target.constData(), &existing) == 0;
    }
    static std::atomic<quint64> made{0};
    QByteArray temporary;
    int fd = -1;
    do {
        temporary = target + ".tmp" + QByteArray::number(::getpid()) + '.' + QByteArray::number(made++);
        // Only its owner may read a replacement until it has the old file's permissions.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0)
        return fail(errno);
    // The parts go to the disk in a few calls, not one each.
    std::vector<iovec> pending;
    pending.reserve(parts.size());
    for (const QByteArrayView bytes : parts)
        if (!bytes.isEmpty())
            pending.push_back({const_cast<char*>(bytes.data()), size_t(bytes.size())});
    int code = 0;
    for (size_t next = 0; next < pending.size() && code == 0;) {
        const ssize_t written =
            ::writev(fd, pending.data() + next, int(std::min<size_t>(pending.size() - next, IOV_MAX)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            code = written < 0 ? errno : EIO;
            break;
        }
        for (size_t left = size_t(written); left > 0;) {
            iovec& part = pending[next];
            const size_t taken = std::min(left, part.iov_len);
            part.iov_base = static_cast<char*>(part.iov_base) + taken;
            part.iov_len -= taken;
            left -= taken;
            if (part.iov_len == 0)
                ++next;
        }
        while (next < pending.size() && pending[next].iov_len == 0)
            ++next;
    }
    if (code == 0 && exists && ::fchmod(fd, existing.st_mode & 0777) != 0)
        code = errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        code = errno;
    if (code != 0) {
        ::unlink(temporary.constData());
        return fail(code);
    }
    return true;
}

bool SaveHtmlFile(const QString& html, const QString& file, IUserPrompts* prompts, QString* savedAs)
{
    return SavePageBytes(html.isEmpty() ? QByteArray() : EncodeHtml(html), file, prompts, savedAs);
}

bool SavePageBytes(const QByteArray& bytes, const QString& file, IUserPrompts* prompts, QString* savedAs)
{
    QString name = file;
    for (;;) {
        QString error;
        if (bytes.isEmpty() || writeFileAtomically(name, {bytes}, &error)) {
            if (savedAs != nullptr)
                *savedAs = name;
            return true;
        }
        if (prompts == nullptr)
            return false;
        prompts->ShowError(error);
        const QFileInfo current(name);
        name = prompts->ChooseSaveFile(QCoreApplication::translate("PageFiles", "保存"),
                                       QCoreApplication::translate("PageFiles", "HTML 文件 (*.html, *.htm)|*.html;*.htm"),
                                       current.path(), current.fileName(), QStringLiteral("htm"), true);
        if (name.isEmpty())
            return false;
    }
}
