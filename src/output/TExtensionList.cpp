#include "TExtensionList.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

QStringList::const_iterator TExtensionList::lowerBound(QStringView extension) const
{
    return std::lower_bound(m_items.cbegin(), m_items.cend(), extension, [](const QString& item, QStringView value) {
        return QStringView(item).compare(value, Qt::CaseInsensitive) < 0;
    });
}

namespace {

char16_t lowerAscii(char16_t u)
{
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

} // namespace

void TExtensionList::Clear()
{
    m_items.clear();
    m_lengths = 0;
    m_longest = 0;
    m_seconds[0] = m_seconds[1] = 0;
    m_anySecond = false;
    m_allAscii = true;
}

void TExtensionList::noteItem(const QString& item)
{
    const qsizetype size = item.size();
    m_allAscii = m_allAscii && std::all_of(item.cbegin(), item.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (size < 64)
        m_lengths |= quint64(1) << size;
    m_longest = std::max(m_longest, size);
    if (size < 2)
        return;
    const char16_t second = item[1].unicode();
    if (second >= 0x80)
        m_anySecond = true; // it may equal an ASCII unit without case
    else
        m_seconds[lowerAscii(second) >> 6] |= quint64(1) << (lowerAscii(second) & 63);
}

void TExtensionList::Add(const QString& extension)
{
    const QString lower = extension.toLower();
    const auto at = lowerBound(lower);
    if (at != m_items.cend() && at->compare(lower, Qt::CaseInsensitive) == 0)
        return;
    m_items.insert(at - m_items.cbegin(), lower);
    noteItem(lower);
}

bool TExtensionList::Contains(QStringView extension) const
{
    // Units compared without case stay one for one, so lengths must agree.
    const qsizetype size = extension.size();
    if (size < 64 ? (m_lengths >> size & 1) == 0 : size > m_longest)
        return false;
    if (size >= 2 && !m_anySecond && extension[1].unicode() < 0x80) {
        const char16_t second = lowerAscii(extension[1].unicode());
        if ((m_seconds[second >> 6] >> (second & 63) & 1) == 0)
            return false;
    }
    // An ASCII word against ASCII items: lowered, it must equal one of the
    // items of its length exactly.
    if (m_allAscii && size <= 64 && std::all_of(extension.cbegin(), extension.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        char16_t lower[64];
        for (qsizetype i = 0; i < size; ++i)
            lower[i] = lowerAscii(extension[i].unicode());
        const QStringView word(lower, size);
        return std::any_of(m_items.cbegin(), m_items.cend(), [&](const QString& item) { return item == word; });
    }
    const auto at = lowerBound(extension);
    return at != m_items.cend() && QStringView(*at).compare(extension, Qt::CaseInsensitive) == 0;
}

// The walk QDirIterator makes with Files, Hidden, System and Subdirectories
// (every name but a folder's, folders entered unless they are links), on
// the entries' own types: only links and entries of unknown type are asked
// about, not every file of the project.
void TExtensionList::ScanProjectExtensions(const QString& folder)
{
    if (folder.isEmpty())
        return;
    // Thousands of files share a handful of extensions: collect them in a
    // set first rather than searching the list for each file.
    QSet<QString> found;
    std::vector<QByteArray> pending{QFile::encodeName(folder)};
    while (!pending.empty()) {
        const QByteArray path = pending.back();
        pending.pop_back();
        DIR* dir = opendir(path.constData());
        if (dir == nullptr)
            continue;
        while (const dirent* entry = readdir(dir)) {
            const QByteArrayView name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            // Qt lists no name that does not survive decoding.
            const bool ascii = std::all_of(name.cbegin(), name.cend(), [](char c) { return uchar(c) < 0x80; });
            if (!ascii && QFile::encodeName(QFile::decodeName(entry->d_name)) != name)
                continue;
            const auto entryPath = [&] { return path + '/' + name.toByteArray(); };
            unsigned char type = entry->d_type;
            struct stat status;
            if (type == DT_UNKNOWN && lstat(entryPath().constData(), &status) == 0)
                type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISLNK(status.st_mode) ? DT_LNK : DT_REG;
            if (type == DT_DIR) {
                pending.push_back(entryPath());
                continue;
            }
            // A link to a folder is neither entered nor a file.
            if (type == DT_LNK && stat(entryPath().constData(), &status) == 0 && S_ISDIR(status.st_mode))
                continue;
            const qsizetype dot = name.lastIndexOf('.');
            const QByteArrayView extension = dot < 0 ? QByteArrayView() : name.sliced(dot);
            if (std::all_of(extension.cbegin(), extension.cend(), [](char c) { return uchar(c) < 0x80; })) {
                found.insert(QString::fromLatin1(extension).toLower());
            } else {
                const QString decoded = QFile::decodeName(entry->d_name);
                const qsizetype decodedDot = decoded.lastIndexOf(u'.');
                found.insert(decodedDot < 0 ? QString() : decoded.mid(decodedDot).toLower());
            }
        }
        closedir(dir);
    }
    for (const QString& extension : std::as_const(found))
        Add(extension);
}
