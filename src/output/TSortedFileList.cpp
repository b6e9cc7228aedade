#include "TSortedFileList.h"

#include "TextSearch.h"

#include <algorithm>

QString TSortedFileList::Key(const QString& path)
{
    bool upper = false;
    for (const QChar c : path) {
        if (c.unicode() >= 0x80)
            return path.toCaseFolded();
        upper = upper || (c >= u'A' && c <= u'Z');
    }
    // Case folding of ASCII lowers A to Z and nothing else.
    return upper ? ToLowerSameLength(path) : path;
}

bool TSortedFileList::Contains(const QString& path) const
{
    if (m_present.contains(path))
        return true;
    if (!m_paths.contains(Key(path)))
        return false;
    m_present.insert(path);
    return true;
}

bool TSortedFileList::Add(const QString& path)
{
    if (m_present.contains(path))
        return false;
    const QString key = Key(path);
    if (m_paths.contains(key) || !Allows(path))
        return false;
    m_paths.insert(key, path);
    m_present.insert(path);
    m_sortedValid = false;
    return true;
}

bool TSortedFileList::Remove(const QString& path)
{
    if (m_paths.remove(Key(path)) == 0)
        return false;
    m_present.clear();
    m_sortedValid = false;
    return true;
}

void TSortedFileList::Clear()
{
    m_paths.clear();
    m_present.clear();
    m_sorted.clear();
    m_sortedValid = true;
}

const QStringList& TSortedFileList::Paths() const
{
    if (!m_sortedValid) {
        m_sorted = QStringList(m_paths.cbegin(), m_paths.cend());
        std::sort(m_sorted.begin(), m_sorted.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        m_sortedValid = true;
    }
    return m_sorted;
}
