#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The file extensions the reference scanners look for: lower-cased, with
// their dot (".gif"), sorted, each once. A build fills it from the
// extensions that occur in the project folder, so only names that can be
// files of the project are taken for references.
class TExtensionList {
public:
    // Adds the extension lower-cased; a duplicate is ignored.
    void Add(const QString& extension);
    void Clear();
    // Compared without case.
    bool Contains(QStringView extension) const;

    // Adds the extension of every file in `folder` and all its sub-folders
    // (hidden ones too; linked folders are not followed). A file without
    // extension adds an empty entry, which matches nothing.
    void ScanProjectExtensions(const QString& folder);

    int Count() const { return int(m_items.size()); }
    const QStringList& Items() const { return m_items; }

private:
    QStringList::const_iterator lowerBound(QStringView extension) const;
    void noteItem(const QString& item);

    QStringList m_items;
    // Contains is asked at every dot of every page: the lengths of the items
    // and the ASCII units after their dot rule out nearly every word first.
    quint64 m_lengths = 0;     // bit n: an item of n units (n < 64)
    qsizetype m_longest = 0;
    quint64 m_seconds[2] = {}; // bit u: an item whose second unit lowers to ASCII u
    bool m_anySecond = false;  // an item's second unit lies beyond ASCII
    bool m_allAscii = true;
};
