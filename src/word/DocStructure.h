#pragma once

#include "TDocTitle.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class TContents;
class TDocPDFSettings;

// The rules that shape the Word and PDF document, apart from whatever
// builds it.

// The title list of a document: every item of the table of contents (level
// lowered by one, so the top is 0), then, unless `discard`, the pages out of
// the contents under one heading `addenda`. Bookmarks are "Bookmark" + k.
std::vector<TDocTitle> AssignToTitleList(const TContents& contents, bool discard, const QString& addenda);

// Whether entry k starts a new page: never the first; by `startNewPage` 0
// never, 1 before each level-0 entry, 2 before every entry, n >= 3 before
// each entry of a level below n - 1.
bool StartsNewPage(int startNewPage, const std::vector<TDocTitle>& titles, size_t k);

// The heading style (1-9) of an entry's level: level 0 is heading 1, levels
// below the ninth share heading 9.
int HeadingStyleLevel(int level);

// The heading's text: chapter number, a space and the topic, or the topic.
QString HeadingText(const TDocTitle& title, bool titleNumber);

// The index entries of a topic's keywords (one a line): each a list of one
// to three levels ("/" separates them, "//" is a "/"; levels past the third
// stay in the third). An anchor after the last level ("setup#install")
// is left out of the entry; quotes and every other character stay.
QList<QStringList> IndexEntries(const QString& keywords);

// An index entry's levels as a Word document can keep them: its index
// fields hold each entry in straight quotes with ":" between the levels,
// and the office writes them unescaped, so Word would cut an entry at a
// straight quote or a colon of its own. Those become typographic quotes
// and a raised colon, which read the same.
QStringList IndexLevelsForWord(const QStringList& levels);

// The file a build writes: for Word the target itself when it ends in
// ".doc" or ".docx" (any case), else the target with ".docx" for its
// extension; for PDF the target with ".pdf" for its extension.
QString DocumentOutputFile(const QString& target, bool onlyWord);

// The page in hundredths of a millimetre.
struct TDocPageSetup {
    int Width = 0;
    int Height = 0;
    int Top = 0;
    int Bottom = 0;
    int Left = 0;
    int Right = 0;

    int TextWidth() const { return Width - Left - Right; }
    bool operator==(const TDocPageSetup&) const = default;
};

// The settings' paper (Word's paper codes; 41 is the custom size, A4 when
// that size or the code is unknown) and margins.
TDocPageSetup PageSetupOf(const TDocPDFSettings& settings);
