#include "TCHMProjectWriter.h"

#include "CodePages.h"
#include "PageFiles.h"
#include "Paths.h"
#include "QuorixError.h"
#include "TCHMOutputHost.h"
#include "TextSearch.h"
#include "TCHMProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const QLatin1String CrLf("\r\n");

QString Hex(int value)
{
    return QStringLiteral("0x") + QString::number(quint32(value), 16).toUpper();
}

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The name after the last separator of either kind.
QString FileNamePart(const QString& path)
{
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(separator + 1);
}

// The help file's name, the project files are named after: a double quote
// would end the quoted fields of the window definition early.
QString ProjectFilesName(const QString& chm)
{
    return FileNamePart(chm).replace(u'"', u'\'');
}

// `name` with its extension (from the last ".") replaced or added.
QString WithExtension(const QString& name, const QString& extension)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return (dot < 0 ? name : name.left(dot)) + extension;
}

void WriteAll(QIODevice* device, const QByteArray& bytes, const QString& name)
{
    if (!device->isWritable() || device->write(bytes) != bytes.size())
        throw EQuorixError(QStringLiteral("Cannot write %1: %2").arg(name, device->errorString()));
}

// Saves a project file whole. The compiler reads it at once and every
// build writes it again: it is not flushed to the disk first, which was
// most of the time of saving the four files.
void WriteFile(const QString& fileName, const std::vector<QByteArray>& parts)
{
    const std::vector<QByteArrayView> views(parts.cbegin(), parts.cend());
    QString reason;
    if (!SaveBuiltFile(fileName, views, &reason))
        throw EQuorixError(QStringLiteral("Cannot write %1: %2").arg(fileName, reason));
}

// A name of a file as the file system has it: ASCII as it is.
void AppendFileName(QByteArray& bytes, const QString& name)
{
    const auto* units = reinterpret_cast<const char16_t*>(name.constData());
    if (std::any_of(units, units + name.size(), [](char16_t c) { return c >= 0x80; })) {
        bytes += QFile::encodeName(name);
        return;
    }
    const qsizetype at = bytes.size();
    bytes.resize(at + name.size());
    std::copy(units, units + name.size(), bytes.data() + at);
}

// The first four lines of the contents and index files, through "<BODY>".
QString SitemapHead()
{
    return QLatin1String("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">") + CrLf
        + QLatin1String("<HTML>") + CrLf + QLatin1String("<HEAD>") + CrLf
        + QLatin1String("<meta name=\"GENERATOR\" content=\"Microsoft&reg; HTML Help Workshop 4.1\">") + CrLf
        + QLatin1String("<!-- Sitemap 1.0 -->") + CrLf + QLatin1String("</HEAD>") + CrLf
        + QLatin1String("<BODY>") + CrLf;
}

const QLatin1String SitemapTail("</BODY>\r\n</HTML>\r\n");

// A contents or index file: its head, its list and its tail. The list of
// megabytes is written as it is, not copied behind the head.
std::vector<QByteArray> SitemapParts(const QByteArray& head, const QByteArray& list, const QByteArray& tail)
{
    return {head, list, "\r\n" + tail};
}

QByteArray Joined(const std::vector<QByteArray>& parts)
{
    QByteArray bytes;
    qsizetype size = 0;
    for (const QByteArray& part : parts)
        size += part.size();
    bytes.reserve(size);
    for (const QByteArray& part : parts)
        bytes += part;
    return bytes;
}

} // namespace

TCHMProjectWriter::TCHMProjectWriter(TCHMProject& project, int textCodePage)
    : m_project(project)
    , m_textCodePage(textCodePage)
{
}

QByteArray TCHMProjectWriter::Ansi(const QString& text) const
{
    return TextToAnsi(text, m_textCodePage);
}

QStringList TCHMProjectWriter::WindowFields() const
{
    const TCHMProject& p = m_project;
    // The format has no escape for a double quote inside a quoted field.
    const QString defaultTopic = ToSlashes(p.DefaultTopic).replace(u'"', QLatin1String("%22"));
    const QString position = QStringLiteral("[%1,%2,%3,%4]")
                                 .arg(p.Left)
                                 .arg(p.Top)
                                 .arg(qint64(p.Left) + p.Width)
                                 .arg(qint64(p.Top) + p.Height);
    return {
        Quoted(QString(p.Title).replace(u'"', u'\'')),
        Quoted(p.HHCFile),
        Quoted(p.HHKFile),
        Quoted(defaultTopic), // default file
        Quoted(defaultTopic), // home button
        Quoted(defaultTopic), // first jump button
        Quoted(QString()),      // first jump button text
        QString(),
        QString(),
        Hex(p.Face),
        QString::number(p.PaneWidth),
        Hex(p.Toolbar),
        position,
        Hex(p.Window),
        Hex(p.WindowEx),
        QString(),
        p.ShowPane ? QStringLiteral("0") : QStringLiteral("1"), // 1: navigation pane closed
        QString::number(p.DefaultTab),
        QString(),
        QStringLiteral("0"),
    };
}

QString TCHMProjectWriter::WindowDefinition() const
{
    QString definition;
    for (const QString& field : WindowFields())
        definition += field + QLatin1Char(',');
    return definition;
}

QByteArray TCHMProjectWriter::HHPBytes() const
{
    const TCHMProject& p = m_project;
    QByteArray bytes;
    // Names of files are bytes the compiler opens: UTF-8, as the file
    // system names them. What a reader sees is in the help's code page.
    const auto line = [&bytes](const QByteArray& content) { bytes += content + "\r\n"; };
    const auto path = [](const QString& name) { return QFile::encodeName(name); };
    line("[OPTIONS]");
    line("Auto Index=No");
    line("Binary Index=Yes");
    line("Compatibility=1.1 or later");
    line("Compiled file=" + path(p.CHM));
    line("Contents file=" + path(p.HHCFile));
    line("Default Font=" + Ansi(p.Font));
    line("Default Window=main");
    // Stored topics use "\"; chmcmd keeps it as it is, and readers then find no page.
    line("Default topic=" + path(ToSlashes(p.DefaultTopic)));
    line("Display compile progress=No");
    line("Error log file=" + path(p.LOGFile));
    line("Full-text search=Yes");
    line("Index file=" + path(p.HHKFile));
    line("Language=" + Ansi(p.Language));
    line("Title=" + Ansi(p.Title));
    line(QByteArray());
    line("[WINDOWS]");
    const QStringList fields = WindowFields();
    // The title first, then file names and numbers.
    line("main=" + Ansi(fields.front()) + ',' + path(fields.mid(1).join(u',')) + ',');
    line(QByteArray());
    line("[FILES]");
    for (const QString& file : p.Files) {
        AppendFileName(bytes, file);
        bytes += "\r\n";
    }
    line(QByteArray());
    if (!p.Alias.isEmpty()) {
        line("[ALIAS]");
        line(path(p.Alias)); // ends with CR LF itself, so an empty line follows
        line(QByteArray());
    }
    if (!p.Map.isEmpty()) {
        line("[MAP]");
        line("#include " + path(p.HFile));
        line(QByteArray());
    }
    return bytes;
}

QByteArray TCHMProjectWriter::HHCBytes() const
{
    return Joined(HHCParts());
}

std::vector<QByteArray> TCHMProjectWriter::HHCParts() const
{
    const TCHMProject& p = m_project;
    QString head = SitemapHead();
    head += QLatin1String("   <OBJECT type=\"text/site properties\"> ") + CrLf;
    head += QLatin1String("     <param name=\"FrameName\" value=\"right\">") + CrLf;
    head += QLatin1String("     <param name=\"Font\" value=\"") + p.ContentsFont + QLatin1String("\">") + CrLf;
    head += QLatin1String("     <param name=\"ImageType\" value=\"")
        + (p.UseFolder ? QLatin1String("Folder") : QLatin1String("Book")) + QLatin1String("\">") + CrLf;
    head += QLatin1String("     <param name=\"Window Styles\" value=\"") + Hex(p.WinStyle) + QLatin1String("\">") + CrLf;
    head += QLatin1String("     <param name=\"ExWindow Styles\" value=\"") + Hex(p.WinStyleEx) + QLatin1String("\">")
        + CrLf;
    head += QLatin1String("   </OBJECT>") + CrLf;
    return SitemapParts(Ansi(head), p.TOC, Ansi(SitemapTail));
}

QByteArray TCHMProjectWriter::HHKBytes() const
{
    return Joined(HHKParts());
}

std::vector<QByteArray> TCHMProjectWriter::HHKParts() const
{
    const TCHMProject& p = m_project;
    QString head = SitemapHead();
    head += QLatin1String("<OBJECT type=\"text/site properties\">") + CrLf;
    head += QLatin1String("<param name=\"Font\" value=\"") + p.IndexFont + QLatin1String("\">") + CrLf;
    head += QLatin1String("</OBJECT>") + CrLf;
    return SitemapParts(Ansi(head), p.IndexList, Ansi(SitemapTail));
}

QByteArray TCHMProjectWriter::HBytes() const
{
    return Ansi(m_project.Map + CrLf);
}

void TCHMProjectWriter::WriteHHP(QIODevice* device) const
{
    WriteAll(device, HHPBytes(), QStringLiteral("the project file"));
}

void TCHMProjectWriter::WriteHHC(QIODevice* device) const
{
    WriteAll(device, HHCBytes(), QStringLiteral("the contents file"));
}

void TCHMProjectWriter::WriteHHK(QIODevice* device) const
{
    WriteAll(device, HHKBytes(), QStringLiteral("the index file"));
}

void TCHMProjectWriter::WriteH(QIODevice* device) const
{
    WriteAll(device, HBytes(), QStringLiteral("the context map"));
}

void TCHMProjectWriter::OutputHHP(const QString& FileName) const
{
    WriteFile(FileName, {HHPBytes()});
}

void TCHMProjectWriter::OutputHHC(const QString& FileName) const
{
    WriteFile(FileName, HHCParts());
}

void TCHMProjectWriter::OutputHHK(const QString& FileName) const
{
    WriteFile(FileName, HHKParts());
}

void TCHMProjectWriter::OutputH(const QString& FileName) const
{
    WriteFile(FileName, {HBytes()});
}

namespace {

// One entry of a folder as GetFiles lists it.
struct TFolderEntry {
    QString Name;
    QString Lower;       // QDir's order without case: names lowered, then compared
    bool Folder = false; // a folder, or a link to one
    bool Link = false;
};

// A name as the file system gives it, and lowered into `lower`; an ASCII
// name (nearly every one) without a decoder or the case tables.
QString DecodedName(const char* bytes, QString& lower)
{
    const QByteArrayView raw(bytes);
    const bool ascii = std::all_of(raw.cbegin(), raw.cend(), [](char c) { return uchar(c) < 0x80; });
    const QString name = ascii ? QString::fromLatin1(raw) : QFile::decodeName(bytes);
    lower = LowerCased(name);
    return name;
}

// Every entry of `dir` (hidden and special ones too) in the order QDir
// gives for its name order without case, read in one pass: only links
// and entries of unknown type are asked for their status, not each of
// tens of thousands of files.
std::vector<TFolderEntry> FolderEntries(const QString& dir)
{
    std::vector<TFolderEntry> entries;
    QString base = dir;
    if (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    DIR* folder = ::opendir(QFile::encodeName(base).constData());
    if (folder == nullptr)
        return entries;
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        TFolderEntry item;
        item.Name = DecodedName(entry->d_name, item.Lower);
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            const QByteArray path = QFile::encodeName(base + u'/' + item.Name);
            struct stat status {};
            if (type == DT_UNKNOWN && ::lstat(path.constData(), &status) == 0)
                type = S_ISLNK(status.st_mode) ? DT_LNK : S_ISDIR(status.st_mode) ? DT_DIR : DT_REG;
            if (type == DT_LNK) {
                item.Link = true;
                item.Folder = ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
            }
        }
        item.Folder = item.Folder || type == DT_DIR;
        entries.push_back(std::move(item));
    }
    ::closedir(folder);
    std::sort(entries.begin(), entries.end(),
              [](const TFolderEntry& a, const TFolderEntry& b) { return a.Lower.compare(b.Lower) < 0; });
    return entries;
}

// Whether a name ends in the extension of one of the project's own files
// (".hhp", ".hhc", ".hhk", ".log", ".chm"), in any case.
bool IsProjectFileExtension(QStringView name)
{
    if (name.size() < 4 || name[name.size() - 4] != u'.')
        return false;
    char extension[3];
    for (int i = 0; i < 3; ++i) {
        const char16_t c = name[name.size() - 3 + i].unicode();
        if (c >= 0x80)
            return false; // no character beyond ASCII turns into one of the letters
        extension[i] = char(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    for (const char* known : {"HHP", "HHC", "HHK", "LOG", "CHM"})
        if (std::memcmp(extension, known, 3) == 0)
            return true;
    return false;
}

// A name, behind a folder's path the compiler takes, that the compiler
// takes too: no line break or separator, no blank or "]" at its end.
bool IsPlainName(QStringView name)
{
    if (name.isEmpty() || name.back().unicode() <= u' ' || name.back() == u']')
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c == u'\r' || c == u'\n' || c == u'\\'; });
}

} // namespace

void TCHMProjectWriter::GetFiles(const QString& Dir)
{
    QStringList infos;
    collectFiles(Dir, infos);
    if (OnInfo)
        for (const QString& line : infos)
            OnInfo(line);
}

void TCHMProjectWriter::collectFiles(const QString& Dir, QStringList& infos)
{
    const std::vector<TFolderEntry> entries = FolderEntries(Dir);
    const QString folder = WithTrailingSeparator(m_project.Folder);
    const QString header = WithExtension(ProjectFilesName(m_project.CHM), QStringLiteral(".h"));
    // Every entry lies in Dir: its path below the folder is Dir's and its
    // name (asked once per folder, not per file of tens of thousands).
    const QString dirBelow = QDir(folder).relativeFilePath(Dir);
    const QString slashPrefix = dirBelow.isEmpty() || dirBelow == u"." ? QString() : dirBelow + u'/';
    const QString backslashPrefix = RelativePath(folder, WithTrailingSeparator(Dir));
    QString base = Dir;
    if (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    // Most names need no look at the folder's path: only at its start and
    // at what the name itself holds.
    const bool takenAsItIs = !slashPrefix.isEmpty() && NameRefusal(slashPrefix + u'x').isEmpty();
    for (const TFolderEntry& entry : entries) {
        if (entry.Folder) {
            // A link to a folder could lead back up the tree.
            if (!entry.Link)
                collectFiles(base + u'/' + entry.Name, infos);
            continue;
        }
        const QString& name = entry.Name;
        if (IsProjectFileExtension(name))
            continue;
        const QString file = backslashPrefix + name;
        if (file == header)
            continue;
        const QString refusal = takenAsItIs && IsPlainName(name) ? QString() : NameRefusal(slashPrefix.isEmpty() ? name : slashPrefix + name);
        if (!refusal.isEmpty()) {
            m_unlisted << file;
            infos << QStringLiteral("Error: \"%1\" cannot be compiled into the help file: %2. Rename it.")
                         .arg(file, refusal);
            continue;
        }
        m_project.Files << file;
    }
}

QString TCHMProjectWriter::NameRefusal(const QString& relativePath)
{
    // chmcmd trims control characters and spaces off each line of [FILES],
    // reads "\\" as a separator and takes a line that starts with ";" for a
    // comment, one in brackets for a section.
    const QString& line = relativePath;
    const auto blank = [](QChar c) { return c.unicode() <= u' '; };
    if (line.contains(u'\r') || line.contains(u'\n'))
        return QStringLiteral("its name holds a line break");
    if (!line.isEmpty() && (blank(line.front()) || blank(line.back())))
        return QStringLiteral("the compiler drops blanks at either end of a name");
    if (line.contains(u'\\'))
        return QStringLiteral("the compiler reads \"\\\" in a name as a folder separator");
    if (line.startsWith(u';'))
        return QStringLiteral("the compiler reads a name starting with \";\" as a comment");
    if (line.startsWith(u'[') && line.endsWith(u']'))
        return QStringLiteral("the compiler reads a name in brackets as a section");
    return QString();
}

void TCHMProjectWriter::Output(bool CompileIt, bool Preview, bool DelProj, TCHMOutputHost* host,
                               const std::function<void()>& makeLists)
{
    TCHMProject& p = m_project;
    if (IsWindowsAbsolutePath(p.CHM))
        throw EQuorixError(QStringLiteral("The help file \"%1\" is a Windows path. Choose where to write it on this "
                                          "computer in the project settings.")
                               .arg(p.CHM));
    if (!IsAbsolutePath(p.Folder) || IsWindowsAbsolutePath(p.Folder))
        throw EQuorixError(QStringLiteral("The HTML Help work folder \"%1\" is not a folder on this computer.")
                               .arg(p.Folder));
    if (CompileIt && host == nullptr)
        throw EQuorixError(QStringLiteral("No HTML Help compiler is available."));
    const QString folder = WithTrailingSeparator(p.Folder);

    p.SetFlagWords();
    p.Files.clear();
    m_unlisted.clear();
    if (p.AutoSearch && makeLists) {
        // The listing waits for the disk and the lists for the processor:
        // side by side they take the time of the longer.
        QStringList infos;
        const QString dir = ProjectFilePath(folder, p.SourceFolder);
        QFuture<void> listing = QtConcurrent::run([this, &dir, &infos] { collectFiles(dir, infos); });
        try {
            makeLists();
        } catch (...) {
            listing.waitForFinished();
            throw;
        }
        listing.waitForFinished();
        if (OnInfo)
            for (const QString& line : infos)
                OnInfo(line);
    } else {
        if (makeLists)
            makeLists();
        if (p.AutoSearch)
            GetFiles(ProjectFilePath(folder, p.SourceFolder));
    }

    const QString name = ProjectFilesName(p.CHM);
    p.LOGFile = WithExtension(name, QStringLiteral(".log"));
    p.HHCFile = p.Content && !p.TOC.isEmpty() ? WithExtension(name, QStringLiteral(".hhc")) : QString();
    p.HHKFile = p.Index ? WithExtension(name, QStringLiteral(".hhk")) : QString();
    p.HFile = !p.Map.isEmpty() ? WithExtension(name, QStringLiteral(".h")) : QString();
    p.HHPFile = WithExtension(name, QStringLiteral(".hhp"));
    // The files are independent once named: each is made and saved (written
    // under a name of its own, renamed) at the same time as the others. A
    // failure is reported for the first file in this order.
    struct TPendingFile {
        QString Path;
        std::function<std::vector<QByteArray>()> Parts;
        QString Error;
    };
    std::vector<TPendingFile> files;
    if (!p.HHCFile.isEmpty())
        files.push_back({folder + p.HHCFile, [this] { return HHCParts(); }, QString()});
    if (!p.HHKFile.isEmpty())
        files.push_back({folder + p.HHKFile, [this] { return HHKParts(); }, QString()});
    if (!p.HFile.isEmpty())
        files.push_back({folder + p.HFile, [this] { return std::vector<QByteArray>{HBytes()}; }, QString()});
    files.push_back({folder + p.HHPFile, [this] { return std::vector<QByteArray>{HHPBytes()}; }, QString()});
    QtConcurrent::blockingMap(files, [](TPendingFile& file) {
        try {
            WriteFile(file.Path, file.Parts());
        } catch (const EQuorixError& error) {
            file.Error = error.message();
        }
    });
    for (const TPendingFile& file : files)
        if (!file.Error.isEmpty())
            throw EQuorixError(file.Error);

    if (CompileIt && !m_unlisted.isEmpty())
        throw EQuorixError(QStringLiteral("The help file was not compiled: the HTML Help compiler cannot take %1 "
                                          "(see the \"Error:\" lines).")
                               .arg(m_unlisted.size() == 1 ? QStringLiteral("the name of one file")
                                                           : QStringLiteral("the names of %1 files").arg(m_unlisted.size())));
    if (CompileIt) {
        // A bare name is compiled into the work folder.
        const QString target = ProjectFilePath(folder, p.CHM);
        bool aborted = false;
        while (!host->ReplacesTargetAtomically() && (QFileInfo(target).exists() || QFileInfo(target).isSymLink())) {
            if (QFile::remove(target))
                break;
            if (!host->RetryDelete(QLatin1Char('"') + target
                                   + QStringLiteral("\" access denied! It's probably been opend. Please close it "
                                                    "and Retry."))) {
                aborted = true;
                break;
            }
        }
        if (!aborted) {
            host->Compile(folder + p.HHPFile);
            if (Preview)
                host->ShowCompiledFile(target);
        }
    }

    if (DelProj) {
        for (const QString* file : {&p.LOGFile, &p.HHCFile, &p.HHKFile, &p.HHPFile, &p.HFile})
            if (!file->isEmpty())
                QFile::remove(folder + *file);
    }
}
