#pragma once

#include "PageFiles.h"
#include "TBookmarks.h"
#include "TSimilarText.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

class TCHMDistill;

// One page while boilerplate is removed: its parts around the body, two
// scans that walk the body block by block (from the end up, from the start
// down) moving the cut points inwards, the extraction of the main content
// between them, and the split at the anchors the contents address.
class TChmTopicFile {
public:
    // Reads the page; a missing page has empty parts.
    TChmTopicFile(const QString& TopicFile, const QString& Title, TCHMDistill* Owner);
    // A page already read (its title set later).
    TChmTopicFile(const QString& TopicFile, QString page, const TPageEncoding& encoding);
    void SetTitle(const QString& Title);

    TCHMDistill* Owner;
    QString Filename;
    QSet<QString> Anchors; // lower-cased, leading "#" dropped
    TBookmarks Bookmarks;
    int QuoteCount = 0;
    QString BeforeBody;
    QString HeadTitle; // the title element before the body, as written
    QString Body;
    QString AfterBody;
    QString Title1;
    QString Title2;
    QString Title3;
    bool FindText = false;
    QString Text; // the block last returned by SearchUp or SearchDown
    int i = 0;    // scan position in Body, 1-based
    int h = 0;
    int SamePointH = 0; // body positions from here on are boilerplate
    int SamePointL = 0; // body positions before this are boilerplate
    bool TitleFound = false;

    // How the page was read (saved back the same way), and whether it had text.
    TPageEncoding Encoding;
    bool Read = false;
    // The page as read differs from the file (its links were rewritten and
    // the write left to when the page is finished).
    bool Unsaved = false;
    QString ReadError;
    // The title of the page as written, once distilled.
    QString PageTitle;
    // Once split: the distilled part of each bookmark, the anchors each
    // part keeps, and which part each anchor of the body fell into (all
    // lower-cased).
    std::vector<QString> Pieces;
    std::vector<QSet<QString>> PieceAnchors;
    QHash<QString, int> AnchorPiece;

    static QString PreprocessForSpecialHelpAuthoringTools(QString Source);

    // Fresh scan state at `position`.
    void IniticalizeTags(int position);
    // The next text block going down from i, in Text; SamePointL moves past
    // a block returned before and past empty blocks.
    void SearchDown();
    // The same going up from i, moving SamePointH.
    void SearchUp();
    // Whether the current block is the page's title.
    bool IsTitle() const;

    // The main content between the cut points.
    QString Distiller();
    void FindAnchors();
    void ProcessBookmarks();
    // Fills Pieces (the distilled body of each bookmark's part, in
    // bookmark order), PieceAnchors and AnchorPiece; the caller names and
    // writes the parts.
    void SplitFileByBookmark();
    // The main content of a part of a page, without its heading.
    static QString DistillPiece(const QString& piece, const QString& title);
    static bool HeadingMatches(const QString& a, const QString& b);

    // The page as it is to be saved: an empty page keeping its title when
    // nothing of its body remains.
    QString PageText() const;
    QString PieceText(const QString& piece) const;
    // Whether a page text is the text read (so it need not be written).
    bool IsAsRead(const QString& page) const;

private:
    // Takes over the page's text when the caller gives it up.
    void SetPage(QString page, const TPageEncoding& encoding);

    struct TOpenName {
        QString Name;
        bool NonDoc = false;
    };
    void ApplyDownTag();

    TSimilarText m_title1;
    TSimilarText m_title2;
    bool m_inTag = false;
    int m_tagStart = 0; // 1-based "<" of the tag being read or just read
    int m_tagEnd = 0;   // 1-based ">" of the tag being read backwards
    QString m_tagName;
    bool m_tagIsEnd = false;
    int m_tagClasses = 0;
    std::vector<TOpenName> m_open;
    qsizetype m_readSize = 0;
    size_t m_readHash = 0;
};
