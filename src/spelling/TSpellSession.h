#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class IHTMLDocument;
class IHTMLTxtRange;
class TSpellChecker;

// One walk over the page in the editor, word by word, stopping at each word
// the checker reports. It works on text ranges of the editing control's
// document, so the author may keep editing meanwhile: a range then refers to
// the changed page. The window (TfrmSpellChecker) is a view of it.
// Document calls that fail throw EQuorixError.
class TSpellSession {
public:
    enum Mode { CheckDocument = 1, CheckSelection = 2, CheckFromCursor = 3 };

    explicit TSpellSession(TSpellChecker& checker);

    // Begins at the start of the page, through the selection or from the
    // caret (the start of the word it is in). True when a word is reported;
    // false when the check is complete.
    bool Start(IHTMLDocument& document, int mode);
    bool IsActive() const { return m_range != nullptr; }

    // The word reported and the engine's suggestions for it.
    const QString& Word() const { return m_word; }
    const QStringList& Suggestions() const { return m_suggestions; }

    // Each answer moves on to the next word to report; false when the check
    // is complete.
    bool Ignore();
    // Replaces the word, unless the author changed the page so that the
    // range no longer holds it (nothing is replaced then).
    bool Change(const QString& replacement);
    // The same, and every later occurrence in this and later sessions.
    bool ChangeAll(const QString& replacement);
    // The word goes into the user's list. `error` is set when the list could
    // not be written.
    bool Add(QString* error = nullptr);
    // Ends the session and gives back the selection from before it; a
    // failure there is ignored.
    void Close();

private:
    bool next();
    bool insideSelection(const QString& word);
    std::shared_ptr<IHTMLTxtRange> wordRange(const QString& word);
    void finish();

    TSpellChecker& m_checker;
    int m_mode = CheckDocument;
    std::shared_ptr<IHTMLTxtRange> m_original;
    std::shared_ptr<IHTMLTxtRange> m_range;
    QString m_word;
    QStringList m_suggestions;
};
