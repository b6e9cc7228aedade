#pragma once

#include <QString>
#include <QStringList>

// The words of a page as a reader sees them, without a browser: the text of
// the page with tags taken out (a word split by inline markup, as in
// "<b>sp</b>elling", stays one word; block elements and line breaks end
// words), scripts, styles and the head left out, references decoded.
QString PageText(const QString& html);

// The words of a text, cut where the Unicode word boundaries say (no cuts
// inside "don't"; Chinese is not one long false word), in text order.
QStringList SplitWords(const QString& text);

// Whether a word goes to the engine at all: at least two characters, and
// not made only of ASCII punctuation ("--", "?!"). Digits count as letters.
bool IsCheckableWord(const QString& word);
