#pragma once

#include "DocStructure.h"
#include "TFont.h"

#include <QString>
#include <QStringList>
#include <array>

// The output formats of a document.
enum class TDocFormat {
    Docx,
    Doc,
    Pdf,
};

// What the Word and PDF output asks of an office suite: one combined HTML
// page (every topic's heading and page, links turned into bookmarks) is
// loaded and then decorated, step by step, into the finished document.
// Every step throws EQuorixError when the office fails; Close is called in
// every case, and after it no office process is left.
class IDocumentBuilder {
public:
    virtual ~IDocumentBuilder() = default;

    // Starts the office and loads `htmlFile` (native path). The headings of
    // the topics are paragraphs whose first bookmark names them
    // ("Bookmark0"...); when a cover or contents follow, the page opens with
    // an empty paragraph holding the bookmark "QuorixFront".
    virtual void Load(const QString& htmlFile) = 0;
    virtual void SetPage(const TDocPageSetup& page) = 0;
    // Headings inside the pages become normal paragraphs that keep the
    // look of their heading style, their size capped at `maxPoints`, so the
    // contents list only the topics.
    virtual void FlattenPageHeadings(int maxPoints) = 0;
    // The fonts of headings 1-9; outline numbering is switched off (chapter
    // numbers are part of the headings' text).
    virtual void SetHeadingStyles(const std::array<TFont, 9>& fonts) = 0;
    // The paragraph of `bookmark` becomes a heading of `styleLevel` (1-9),
    // on a new page when `newPage`.
    virtual void MarkHeading(const QString& bookmark, int styleLevel, bool newPage) = 0;
    // An index mark of one to three levels at the end of that heading.
    virtual void AddIndexMark(const QString& bookmark, const QStringList& levels) = 0;
    // In front of the first topic, in the order they are called: a cover
    // page with `title`, and a contents page (caption, then the headings
    // down to `lowestLevel`). The first topic then starts a page numbered 1.
    virtual void AddCover(const QString& title) = 0;
    virtual void AddTableOfContents(const QString& caption, int lowestLevel) = 0;
    // An alphabetical index of the index marks at the end.
    virtual void AddIndex(const QString& caption) = 0;
    // On the topics' pages: `header` centred at the top (none when empty),
    // centred page numbers at the bottom when `pageNumbers`.
    virtual void SetHeaderFooter(const QString& header, bool pageNumbers) = 0;
    // Linked pictures are stored in the document; pictures wider than
    // `maxWidth` (hundredths of a millimetre) are scaled down to it.
    virtual void EmbedPictures(int maxWidth) = 0;
    // Fields and indexes brought up to date, the contents last.
    virtual void UpdateIndexes() = 0;
    virtual void Store(const QString& file, TDocFormat format) = 0;
    virtual void Close() = 0;
};
