#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QTextStream;
class TQrx;
class TSpellChecker;

// "quorix-build PROJECT.qrx --spell": every page of the table of contents
// checked unattended in the project's dictionary and the user's word list,
// so a CI job can fail on a typo.

// One misspelt word of a page: the page as the topic names it (its stored
// path, without anchor), the word, the engine's suggestions.
struct TMisspeltWord {
    QString Page;
    QString Word;
    QStringList Suggestions;
};

// The misspelt words of every page of the table of contents, in tree order,
// each word once per page (as first met). A page reached by several topics
// is checked once; pages that cannot be read are named in `unreadable`.
// `found`, when set, hears of each word as soon as its page is checked.
std::vector<TMisspeltWord> CheckProjectSpelling(const TQrx& project, const TSpellChecker& checker,
                                                QStringList* unreadable = nullptr,
                                                const std::function<void(const TMisspeltWord&)>& found = {});

// The usage lines of the command.
QString SpellCommandUsage();
// Whether the arguments (after the program name) ask for this command.
bool IsSpellCommand(const QStringList& args);
// Runs it: one line "page: word: suggestion, suggestion" per misspelt word
// on `out`, what could not be checked on `err`. 0 when no word was found,
// 1 when one was, 2 when the project, its dictionary or one of its pages
// could not be read (and no word was found).
int RunSpellCommand(const QStringList& args, QTextStream& out, QTextStream& err);
