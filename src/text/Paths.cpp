/*
 * Turns the path texts a project stores into file paths and back. rootKind sorts each path as
 * relative, rooted at "/", drive-lettered or network, and that kind decides how normalize resolves
 * "." and ".." pieces, how resolve and JoinProjectPath join a path to its base, and how relativeTo
 * compares two paths. Results rooted at "/" may go through MatchFileCase, which looks up each
 * missing component on disk and takes the case found there. Placeholder tokens stand for the
 * project folder and the documents folder inside stored text.
 */
#include "Paths.h"

#include "Folders.h"
#include "TextSearch.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <optional>

// resolve replaces this token, matched without case, by the base folder without its trailing
// separator.
const QString ProjectFolderPlaceholder = QStringLiteral("<Project_Folder>");
// PathToDocumentsPlaceholder writes this token in place of the documents folder;
// DocumentsPlaceholderToPath matches it without case.
const QString DocumentsPlaceholder = QStringLiteral("<我的文档>");

namespace {

// Native paths start with "/", Drive paths with a letter and ":", Network paths with two
// backslashes; anything else is Relative.
enum class RootKind { Relative, Native, Drive, Network };

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// "C:" needs no separator after it to count as a drive, and a single leading backslash is
// Relative: "\a" is neither Native nor Network.
RootKind rootKind(QStringView path)
{
    if (path.size() >= 2 && isAsciiLetter(path[0]) && path[1] == u':')
        return RootKind::Drive;
    if (path.startsWith(u"\\\\"))
        return RootKind::Network;
    if (path.startsWith(u'/'))
        return RootKind::Native;
    return RootKind::Relative;
}

bool isWindowsKind(RootKind kind)
{
    return kind == RootKind::Drive || kind == RootKind::Network;
}

// Whether a path has a piece resolveDots drops: "..", "." or an empty one
// before a separator.
bool hasDotsOrEmptyPieces(QStringView rest)
{
    // Only pieces followed by a separator are checked, so the last piece is never dropped: "a/./b"
    // gives true, while "a/.." gives false and resolveDots keeps its "..".
    qsizetype start = 0;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (!isSeparator(rest[i]))
            continue;
        const qsizetype length = i - start;
        if (length == 0 || (length <= 2 && rest[start] == u'.' && (length == 1 || rest[start + 1] == u'.')))
            return true;
        start = i + 1;
    }
    return false;
}

// The pieces of a path after its root, each ending with "\" but the last,
// walked from the end: "..\" skips the piece before it, ".\" and "\" go.
QString resolveDots(QString rest)
{
    rest.replace(u'/', u'\\');
    // Most paths keep every piece.
    if (!hasDotsOrEmptyPieces(rest))
        return rest;
    QStringList kept;
    int skip = 0;
    qsizetype end = rest.size();
    // Example: "a\b\..\c" gives the pieces "c", "..\" (skip 1), "b\" (skipped) and "a\", so the
    // result is "a\c". Skips left over at the start are dropped, so ".." never climbs above the
    // root.
    while (end > 0) {
        // lastIndexOf(-1) would search from the end again.
        qsizetype start = end >= 2 ? rest.lastIndexOf(u'\\', end - 2) : -1;
        start = start < 0 ? 0 : start + 1;
        const QStringView piece = QStringView(rest).mid(start, end - start);
        // A piece ends just after its "\"; text after the last "\" is a piece too.
        if (piece == u"..\\")
            ++skip;
        else if (piece == u".\\" || piece == u"\\")
            ;
        else if (skip > 0)
            --skip;
        else
            kept.prepend(piece.toString());
        end = start;
    }
    return kept.join(QString());
}

// Taken by value: a path joined for it is changed in place, not copied.
QString normalize(QString text, bool decodeSpaces)
{
    if (decodeSpaces)
        text.replace(QStringLiteral("%20"), QStringLiteral(" "));
    switch (rootKind(text)) {
    case RootKind::Native:
        // Nothing to resolve: only the separators change.
        if (!hasDotsOrEmptyPieces(QStringView(text).sliced(1)))
            return text.replace(u'\\', u'/');
        return u'/' + resolveDots(text.mid(1)).replace(u'\\', u'/');
    case RootKind::Network:
        return QStringLiteral("\\\\") + resolveDots(text.mid(2));
    case RootKind::Drive: {
        const QString rest = text.mid(2);
        // A separator after the drive stays in the root; resolveDots then drops the empty first
        // piece. "C:\a\..\b" gives "C:\b", and "C:a" stays "C:a".
        const QString root = text.left(2) + (rest.isEmpty() || !isSeparator(rest[0]) ? QString() : QStringLiteral("\\"));
        return root + resolveDots(rest);
    }
    case RootKind::Relative:
        break;
    }
    return resolveDots(text);
}

QString withoutTrailingSeparator(const QString& path)
{
    // A lone "/" is kept, so the root folder stays rooted.
    if (!path.isEmpty() && isSeparator(path.back()) && path.size() > 1)
        return path.chopped(1);
    return path;
}

QString joined(const QString& base, const QString& path)
{
    // An empty base gives the path unchanged, and a base that already ends in either separator
    // gets no second one.
    if (base.isEmpty() || isSeparator(base.back()))
        return base + path;
    return base + u'/' + path;
}

QString resolve(const QString& base, const QString& path, bool keepNetworkPaths)
{
    const QString replaced = ReplaceNoCase(path, ProjectFolderPlaceholder, withoutTrailingSeparator(base));
    const RootKind kind = rootKind(replaced);
    // With keepNetworkPaths false, a network path counts as relative and is joined under base:
    // "\\s\x" under "/p" becomes "/p/s/x" once the empty pieces are resolved.
    const bool absolute = kind == RootKind::Native || kind == RootKind::Drive
        || (kind == RootKind::Network && keepNetworkPaths);
    const QString normalized = NormalizePath(absolute ? replaced : joined(base, replaced));
    return rootKind(normalized) == RootKind::Native ? MatchFileCase(normalized) : normalized;
}

// A path cut for RelativePath: its drive, its folders and its file name.
struct PathParts {
    RootKind Kind = RootKind::Relative;
    QString Drive;
    QStringList Folders;
    QString File;
};

PathParts splitPath(const QString& path)
{
    PathParts parts;
    parts.Kind = rootKind(path);
    QString rest = path;
    rest.replace(u'/', u'\\');
    if (parts.Kind == RootKind::Drive) {
        parts.Drive = rest.left(2);
        rest = rest.mid(2);
    } else if (parts.Kind == RootKind::Network) {
        // "\\server\share" is the drive of a network path.
        QStringList pieces = rest.mid(2).split(u'\\');
        // The last piece is never part of the drive. "\\srv\share\a\f.htm" gives the drive
        // "\\srv\share" and the rest "\a\f.htm", while "\\srv\f" gives the drive "\\srv".
        const qsizetype driveParts = qMin<qsizetype>(2, pieces.size() - 1);
        parts.Drive = QStringLiteral("\\\\") + pieces.mid(0, driveParts).join(u'\\');
        rest = u'\\' + pieces.mid(driveParts).join(u'\\');
    }
    // With no backslash, last is -1: the whole rest is the file name and there are no folders.
    const qsizetype last = rest.lastIndexOf(u'\\');
    parts.File = rest.mid(last + 1);
    for (const QString& folder : rest.left(last + 1).split(u'\\'))
        if (!folder.isEmpty())
            parts.Folders.append(folder);
    return parts;
}

// `target` relative to the folder of `base` with "\" separators, or nothing
// when the two do not share a drive.
// The folders and file name of a path without a drive, as splitPath cuts
// them, without copying: the contents and outputs ask this per topic.
struct PathViews {
    QVarLengthArray<QStringView, 16> Folders;
    QStringView File;
};

PathViews cutPath(QStringView path)
{
    PathViews parts;
    qsizetype last = path.size() - 1;
    // Either separator cuts. Empty pieces from doubled separators are skipped, as splitPath skips
    // them.
    while (last >= 0 && !isSeparator(path[last]))
        --last;
    parts.File = path.mid(last + 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= last; ++i) {
        if (!isSeparator(path[i]))
            continue;
        if (i > start)
            parts.Folders.append(path.mid(start, i - start));
        start = i + 1;
    }
    return parts;
}

std::optional<QString> relativeTo(const QString& base, const QString& target)
{
    const RootKind baseKind = rootKind(base);
    const RootKind targetKind = rootKind(target);
    // Two POSIX or two relative paths: folders are compared by exact text. The base's own file
    // name is never used, so a base folder given without a trailing separator counts as a file.
    if (!isWindowsKind(baseKind) && !isWindowsKind(targetKind)) {
        if (baseKind != targetKind)
            return std::nullopt;
        const PathViews from = cutPath(base);
        const PathViews to = cutPath(target);
        qsizetype shared = 0;
        while (shared < from.Folders.size() && shared < to.Folders.size() && from.Folders[shared] == to.Folders[shared])
            ++shared;
        QString result;
        for (qsizetype i = shared; i < from.Folders.size(); ++i)
            result.append(u"..\\");
        for (qsizetype i = shared; i < to.Folders.size(); ++i) {
            result.append(to.Folders[i]);
            result.append(u'\\');
        }
        result.append(to.File);
        return result;
    }
    const PathParts from = splitPath(base);
    const PathParts to = splitPath(target);
    if (from.Kind != to.Kind)
        return std::nullopt;
    const Qt::CaseSensitivity folderCase = isWindowsKind(from.Kind) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // In this branch both paths are Windows kinds. Drive and folders are compared without case:
    // base "C:\p\a\x.htm" and target "c:\P\b\y.htm" share "p" and give "..\b\y.htm".
    if (from.Drive.compare(to.Drive, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    qsizetype shared = 0;
    while (shared < from.Folders.size() && shared < to.Folders.size()
           && from.Folders[shared].compare(to.Folders[shared], folderCase) == 0)
        ++shared;
    QString result;
    for (qsizetype i = shared; i < from.Folders.size(); ++i)
        result.append(u"..\\");
    for (qsizetype i = shared; i < to.Folders.size(); ++i)
        result.append(to.Folders[i] + u'\\');
    result.append(to.File);
    return result;
}

bool isPageExtension(const QString& extension)
{
    const QString lower = extension.toLower();
    return lower == u".htm" || lower == u".html";
}

// ".htm" of "a\b.htm": from the last "." after the last separator.
QString extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return QString();
    const qsizetype separator = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
    return dot > separator ? name.mid(dot) : QString();
}

bool exists(const QString& path)
{
    // exists() follows a symbolic link, so isSymLink also counts a link whose target is gone as
    // taken.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

} // namespace

bool IsAbsolutePath(const QString& path)
{
    return rootKind(path) != RootKind::Relative;
}

bool IsWindowsAbsolutePath(const QString& path)
{
    return isWindowsKind(rootKind(path));
}

QString NormalizePath(const QString& path)
{
    return normalize(path, true);
}

QString ResolveProjectPath(const QString& base, const QString& path)
{
    return resolve(base, path, true);
}

QString ResolveBuildPath(const QString& base, const QString& path)
{
    return resolve(base, path, false);
}

QString JoinProjectPath(const QString& rootDir, const QString& storedPath)
{
    if (storedPath.isEmpty())
        return rootDir;
    const RootKind kind = rootKind(storedPath);
    // Drive and network paths are used as stored, without the root folder.
    if (isWindowsKind(kind))
        return normalize(storedPath, false);
    // Stored names keep "%20" as it is: it may be part of a real file name.
    return normalize(kind == RootKind::Native ? storedPath : joined(rootDir, storedPath), false);
}

QString ProjectFilePath(const QString& rootDir, const QString& storedPath)
{
    if (storedPath.isEmpty())
        return rootDir;
    const QString path = JoinProjectPath(rootDir, storedPath);
    // The disk is searched for case only for POSIX results of POSIX or relative stored paths.
    return !isWindowsKind(rootKind(storedPath)) && rootKind(path) == RootKind::Native ? MatchFileCase(path) : path;
}

QString MatchFileCase(const QString& path)
{
    // Existing paths and non-POSIX paths are returned at once, so the directory listings below run
    // only for a path that is not found.
    if (rootKind(path) != RootKind::Native || exists(path))
        return path;
    const bool trailing = path.endsWith(u'/');
    const QStringList components = path.split(u'/', Qt::SkipEmptyParts);
    QString current = QStringLiteral("/");
    for (qsizetype i = 0; i < components.size(); ++i) {
        const QString& component = components[i];
        QString next = current + component;
        if (!exists(next)) {
            // Entries are sorted by name, so when several differ only in case, the first in that
            // order wins: "/home/u/Docs/a.htm" becomes "/home/u/docs/a.htm" when only "docs"
            // exists.
            const QStringList entries = QDir(current).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            const auto match = std::find_if(entries.cbegin(), entries.cend(), [&](const QString& entry) {
                return entry.compare(component, Qt::CaseInsensitive) == 0;
            });
            if (match == entries.cend()) {
                // Nothing to match: the rest stays as written.
                QString rest = components.mid(i).join(u'/');
                return current + rest + (trailing ? QStringLiteral("/") : QString());
            }
            next = current + *match;
        }
        current = next + u'/';
    }
    return trailing ? current : current.chopped(1);
}

QString WithTrailingSeparator(const QString& path)
{
    if (path.isEmpty() || isSeparator(path.back()))
        return path;
    // A backslash is added only to paths that hold backslashes and no slash; all others get "/",
    // including paths with no separator.
    return path + (path.contains(u'\\') && !path.contains(u'/') ? u'\\' : u'/');
}

QString RelativePath(const QString& base, const QString& target)
{
    return relativeTo(base, target).value_or(target);
}

QString RelativeUrl(const QString& base, const QString& target)
{
    // A page in the same folder (the same text up to the last separator)
    // is reached by its name: neighbours and breadcrumbs mostly are.
    const auto lastSeparator = [](const QString& path) {
        qsizetype i = path.size() - 1;
        while (i >= 0 && !isSeparator(path[i]))
            --i;
        return i;
    };
    const qsizetype folder = lastSeparator(target);
    // The fast case compares text exactly, case included, up to and including the last separator:
    // base "a/b/x.htm" and target "a/b/y.htm" give "y.htm". A target with no separator always
    // takes the general path.
    if (folder >= 0 && lastSeparator(base) == folder
        && QStringView(base).first(folder + 1) == QStringView(target).first(folder + 1))
        return target.mid(folder + 1);
    return ToSlashes(relativeTo(base, target).value_or(target));
}

QString ToSlashes(const QString& text)
{
    return QString(text).replace(u'\\', u'/');
}

QString ToBackslashes(const QString& text)
{
    return QString(text).replace(u'/', u'\\');
}

TUrlAnchor SplitUrlAnchor(const QString& url)
{
    const qsizetype hash = url.lastIndexOf(u'#');
    if (hash < 0)
        return {url, QString()};
    TUrlAnchor parts{url.left(hash), url.mid(hash + 1)};
    // A "#" inside a folder name is not an anchor: "f#1/p.htm" ends in ".htm" after its "#" while
    // "f" has no page extension, so the whole URL is the page.
    if (parts.Anchor.contains(u'.') && isPageExtension(extensionOf(parts.Anchor))
        && !isPageExtension(extensionOf(parts.Page)))
        return {url, QString()};
    return parts;
}

QString StripAnchor(const QString& url)
{
    // Cuts at the first "#", while SplitUrlAnchor splits at the last one.
    const qsizetype hash = url.indexOf(u'#');
    return hash < 0 ? url : url.left(hash);
}

QString SafeFileName(const QString& name, const QString& fallback)
{
    if (name.isEmpty())
        return fallback;
    QString result = name;
    // Each listed character, a space included, becomes "_"; the length of the name never changes.
    for (QChar& c : result) {
        switch (c.unicode()) {
        case u'\\': case u'/': case u':': case u'*': case u'"': case u'<': case u'>': case u'|': case u' ':
            c = u'_';
            break;
        default:
            break;
        }
    }
    return result;
}

QString UniqueFolderName(const QString& parent, const QString& name, const QString& suffix)
{
    // Anything of that name, folder or file, makes the name taken: neither
    // could be created over it.
    QString candidate = parent + name + suffix;
    // parent is joined without a separator, so it must end with one. For "/p/", "img" and ".htm"
    // the candidates are "/p/img.htm", "/p/img1.htm", "/p/img2.htm" and so on, until one is not
    // found.
    for (int number = 1; exists(candidate); ++number)
        candidate = parent + name + QString::number(number) + suffix;
    return candidate;
}

QString UniqueFileName(const QString& folder, const QString& name, const QString& extension)
{
    return UniqueFolderName(folder, name, extension);
}

QString DocumentsFolder()
{
    return GetSpecialFolder(CSIDL_PERSONAL);
}

QString PathToDocumentsPlaceholder(const QString& text)
{
    const QString folder = withoutTrailingSeparator(DocumentsFolder());
    // With "/" as the folder, every separator in the text would be replaced.
    if (folder.isEmpty() || folder == u"/")
        return text;
    return QString(text).replace(folder, DocumentsPlaceholder, Qt::CaseSensitive);
}

QString DocumentsPlaceholderToPath(const QString& text)
{
    const QString folder = withoutTrailingSeparator(DocumentsFolder());
    if (folder.isEmpty())
        return text;
    // Every occurrence of the token is replaced by the folder without its trailing separator; with
    // no documents folder known, the token stays.
    return QString(text).replace(DocumentsPlaceholder, folder, Qt::CaseInsensitive);
}
