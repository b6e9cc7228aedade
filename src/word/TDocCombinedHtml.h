#pragma once

#include "TDocTitle.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

class TContents;
class THTMLRefer;

// The one HTML page a document is made from: every entry of the title list
// as a paragraph holding its bookmark and heading text, followed by its
// page's body. Links between pages become links to bookmarks: a page
// "a.htm" to its first entry's "#BookmarkK", "a.htm#x" and a page's own
// anchors to "#BookmarkK_x"; with a hint format, "(See 1.2)" follows such a
// link. References to files are re-addressed from the project folder,
// where the page is written (in a copy of the project).
class TDocCombinedHtml {
public:
    TDocCombinedHtml(TContents& contents, const std::vector<TDocTitle>& titles);

    bool TitleNumber = true;
    bool AddHint = false;
    QString HintFormat;
    bool Front = false; // an empty first paragraph with the bookmark "QuorixFront"
    QString Title;      // the page's title: the document's title in its properties

    QString Make();
    // `text` of the page of `base` (relative to the project folder) with
    // its links and anchors turned into bookmarks.
    QString ChangeUrlBookmark(const QString& text, const TDocTitle& base);

private:
    QString rebased(const TDocTitle& title, THTMLRefer& refer);
    QString hint(const QString& chapterNumber) const;

    TContents& m_contents;
    const std::vector<TDocTitle>& m_titles;
    QHash<QString, const TDocTitle*> m_byUrl;     // lower-cased Url with "/" -> first entry showing it
    QHash<QString, QSet<QString>> m_anchors;      // the same key -> the page's anchor names
    QHash<QString, QString> m_rebased;
};
