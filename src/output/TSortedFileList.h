#pragma once

#include "StringViewMap.h"
#include "TConfinedFolder.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// A sorted list of file paths in which names that differ only in case count
// as one: the files an output copies, each once. Once confined to a folder
// (the project's), it takes only existing files that really lie below it.
class TSortedFileList {
public:
    // Adds `path` unless a path equal without case is there, or the list is
    // confined and the file lies elsewhere; false then.
    bool Add(const QString& path);
    // Removes the path equal to `path` without case; false if none.
    bool Remove(const QString& path);
    bool Contains(const QString& path) const;
    // Empties the list; a confinement stays.
    void Clear();

    void ConfineTo(const QString& folder) { m_folder.SetFolder(folder); }
    bool IsConfined() const { return m_folder.IsSet(); }
    // Whether Add may take the file (always, while not confined).
    bool Allows(const QString& path) const { return !m_folder.IsSet() || m_folder.Contains(path); }

    // The same for a path whose Key is known and which Allows takes:
    // judged ahead, on another thread.
    bool ContainsKey(const QString& key) const { return m_paths.count(key) != 0; }
    void AddAllowed(const QString& path, const QString& key);
    // `path` case-folded, as the list compares paths; an ASCII path, as
    // nearly all are, without Qt's tables (asked once per reference of
    // every page).
    static QString Key(const QString& path);

    int Count() const { return int(m_paths.size()); }
    const QString& operator[](int index) const { return Paths()[index]; }
    // Sorted without case.
    const QStringList& Paths() const;

    // a.compare(b, Qt::CaseInsensitive) < 0, ASCII compared here.
    static bool LessWithoutCase(const QString& a, const QString& b);

private:
    // Tens of thousands of pages are added one by one: they are kept by
    // their case-folded name and sorted only when the list is read.
    TStringViewMap<QString> m_paths;
    // Paths as they were asked for that are in the list: the pages of a
    // project name the same files over and over, and a path is looked up
    // by itself faster than it is folded. Emptied by every removal.
    mutable TStringViewSet m_present;
    mutable QStringList m_sorted;
    mutable bool m_sortedValid = true;
    TConfinedFolder m_folder;
};
