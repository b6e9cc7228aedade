#pragma once

#include "TBookmark.h"

#include <vector>

// The bookmarks of one page, in the order entries name them.
class TBookmarks {
public:
    int Count() const { return int(m_items.size()); }
    TBookmark& Item(int index) { return m_items[size_t(index)]; }
    const TBookmark& Item(int index) const { return m_items[size_t(index)]; }
    TBookmark& Add(const QString& name, const QString& title);

    // A leading "#" is ignored and case does not count; the first match.
    TBookmark* GetItemByName(const QString& name);
    int GetItemIdByName(const QString& name) const;
    // By position, ascending. The order of equal positions is part of the
    // result: it numbers the pages a split writes.
    void Sort();

private:
    std::vector<TBookmark> m_items;
};
