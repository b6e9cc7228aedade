/*
 * Answers what kind of entry a path names by listing its parent folder once with opendir and
 * readdir and caching that listing per folder path. KindOf refuses paths that are not plain,
 * splits off the last part, gets the folder's listing and looks the name up there. A folder that
 * cannot be opened stays cached as unlisted, so it is not tried again.
 */
#include "TFolderListing.h"

#include <QFile>
#include <QVarLengthArray>

#include <algorithm>

#include <dirent.h>

namespace {

// Paths the listing can answer for as they are written: absolute, and
// neither "." nor ".." nor an empty part that the file system would resolve.
bool isPlainPath(QStringView path)
{
    if (!path.startsWith(u'/') || path.endsWith(u'/'))
        return false;
    qsizetype start = 1;
    // Letting i reach path.size() treats the end as one more slash, so the last part is checked
    // too: "/a/../b" yields ".." and is refused.
    for (qsizetype i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != u'/')
            continue;
        const QStringView part = path.mid(start, i - start);
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
        start = i + 1;
    }
    return true;
}

} // namespace

const TFolderListing::TFolder& TFolderListing::folder(QStringView path)
{
    const auto known = m_folders.find(path);
    if (known != m_folders.end())
        return known->second;
    // The entry is made before opendir, so a failed listing is cached as well, with Listed false.
    TFolder& listed = m_folders[path.toString()];
    // An empty path stands for the root: KindOf("/x") passes path.first(0).
    DIR* dir = opendir(QFile::encodeName(path.isEmpty() ? QStringLiteral("/") : path.toString()).constData());
    if (dir == nullptr)
        return listed;
    listed.Listed = true;
    while (const dirent* entry = readdir(dir)) {
        const QByteArrayView raw(entry->d_name);
        const bool ascii = std::all_of(raw.cbegin(), raw.cend(), [](char c) { return uchar(c) < 0x80; });
        // ASCII names are widened unit by unit rather than decoded.
        QVarLengthArray<char16_t, 256> asciiName;
        for (qsizetype i = 0; ascii && i < raw.size(); ++i)
            asciiName.append(char16_t(raw[i]));
        const QString decoded = ascii ? QString() : QFile::decodeName(entry->d_name);
        // A name that does not survive decoding is asked for by path.
        if (!ascii && QFile::encodeName(decoded) != raw) {
            // Once a name is dropped, absence can no longer be proven, so a name not found answers
            // Unknown.
            listed.Complete = false;
            continue;
        }
        const QStringView name = ascii ? QStringView(asciiName.constData(), asciiName.size()) : QStringView(decoded);
        // Links and entries of unknown type fall through to Unknown.
        listed.Entries.Add(name, entry->d_type == DT_REG ? File
                                : entry->d_type == DT_DIR || entry->d_type == DT_CHR || entry->d_type == DT_BLK
                                        || entry->d_type == DT_FIFO || entry->d_type == DT_SOCK
                                    ? Other
                                    : Unknown);
    }
    closedir(dir);
    return listed;
}

TFolderListing::TKind TFolderListing::KindOf(QStringView path)
{
    if (!isPlainPath(path))
        return Unknown;
    const qsizetype slash = path.lastIndexOf(u'/');
    // For "/a/b", slash is 2: the folder is "/a" and the name is "b".
    const TFolder& listed = folder(path.first(slash));
    if (!listed.Listed)
        return Unknown;
    const TKind* entry = listed.Entries.Find(path.mid(slash + 1));
    if (entry == nullptr)
        return listed.Complete ? Missing : Unknown;
    return *entry;
}
