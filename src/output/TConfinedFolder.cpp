#include "TConfinedFolder.h"

#include <QFileInfo>

void TConfinedFolder::SetFolder(const QString& folder)
{
    m_set = true;
    m_folders.clear();
    m_insideFolders.clear();
    m_files.clear();
    m_listing = TFolderListing();
    const QString canonical = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
    m_root = canonical.isEmpty() ? QString() : (canonical.endsWith(u'/') ? canonical : canonical + u'/');
}

QString TConfinedFolder::canonicalFolder(const QString& folder) const
{
    const auto found = m_folders.find(folder);
    if (found != m_folders.end())
        return found->second;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    m_folders.emplace(folder, canonical);
    return canonical;
}

bool TConfinedFolder::Contains(const QString& path) const
{
    if (m_root.isEmpty())
        return false;
    const auto known = m_files.find(path);
    if (known != m_files.end())
        return known->second;
    // Only a link itself needs resolving in full; anything else lies where
    // its folder really lies.
    const TFolderListing::TKind kind = (m_shared != nullptr ? *m_shared : m_listing).KindOf(path);
    if (kind == TFolderListing::File) {
        // A plain file lies inside when its folder really does: answered
        // once a folder, as the folder's pages name each other.
        const qsizetype slash = path.lastIndexOf(u'/');
        const QStringView folder = slash == 0 ? QStringView(u"/") : QStringView(path).first(slash);
        auto verdict = m_insideFolders.find(folder);
        if (verdict == m_insideFolders.end()) {
            // m_root ends with "/": the name after the folder's "/" adds no part of it.
            const QString real = canonicalFolder(folder.toString()) + u'/';
            verdict = m_insideFolders.emplace(folder.toString(), real.startsWith(m_root)).first;
        }
        return verdict->second;
    }
    if (kind != TFolderListing::Unknown) {
        m_files.emplace(path, false);
        return false;
    }
    const QFileInfo file(path);
    const bool link = file.isSymLink();
    const bool inside = file.isFile()
        && (link ? file.canonicalFilePath() : canonicalFolder(file.absolutePath()) + u'/' + file.fileName())
               .startsWith(m_root);
    m_files.emplace(path, inside);
    return inside;
}
