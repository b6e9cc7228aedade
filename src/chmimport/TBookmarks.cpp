/*
 * Keeps a page's bookmarks in one vector in the order they were added. They can be looked up by
 * name, ignoring case and a leading "#" on the name asked for, and put into order by position.
 */
#include "TBookmarks.h"

#include <utility>

namespace {

QString WithoutHash(const QString& name)
{
    return name.startsWith(QLatin1Char('#')) ? name.mid(1) : name;
}

} // namespace

TBookmark& TBookmarks::Add(const QString& name, const QString& title)
{
    // The reference returned stays valid only until the next Add, because push_back may reallocate
    // the vector.
    m_items.push_back(TBookmark{name, title, 0, QString()});
    return m_items.back();
}

int TBookmarks::GetItemIdByName(const QString& name) const
{
    const QString wanted = WithoutHash(name);
    for (size_t k = 0; k < m_items.size(); ++k) {
        // A linear scan that stops at the first match, so a repeated name always finds its first
        // entry.
        if (m_items[k].Name.compare(wanted, Qt::CaseInsensitive) == 0)
            return int(k);
    }
    return -1;
}

TBookmark* TBookmarks::GetItemByName(const QString& name)
{
    const int k = GetItemIdByName(name);
    return k < 0 ? nullptr : &m_items[size_t(k)];
}

void TBookmarks::Sort()
{
    // An exchange sort, not a stable one: each place takes every later
    // entry with a smaller position in turn.
    for (size_t i = 0; i < m_items.size(); ++i) {
        for (size_t j = i + 1; j < m_items.size(); ++j) {
            // Positions 3, 1, 2 become 1, 3, 2 at place 0, then 1, 2, 3 at place 1.
            if (m_items[j].Position < m_items[i].Position)
                std::swap(m_items[i], m_items[j]);
        }
    }
}
