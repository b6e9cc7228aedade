#include "TSpellSession.h"

#include "IHTMLDocument.h"
#include "IHTMLElement.h"
#include "IHTMLTxtRange.h"
#include "TSpellChecker.h"

namespace {

const QString WordUnit = QStringLiteral("word");
const QString CharacterUnit = QStringLiteral("character");

bool isBlank(QChar ch)
{
    return ch.isSpace() || ch == QChar(0xA0);
}

// Every occurrence of `word` (with regard to case) in `text` replaced.
QString replaced(QString text, const QString& word, const QString& replacement)
{
    return text.replace(word, replacement, Qt::CaseSensitive);
}

} // namespace

TSpellSession::TSpellSession(TSpellChecker& checker)
    : m_checker(checker)
{
}

bool TSpellSession::Start(IHTMLDocument& document, int mode)
{
    m_mode = mode;
    m_word.clear();
    m_suggestions.clear();
    m_checker.Custom().Load();
    m_original = document.createSelectionRange();
    if (mode == CheckDocument) {
        m_range = document.body()->createTextRange();
    } else {
        m_range = m_original->duplicate();
    }
    m_range->collapse(true);
    if (mode == CheckFromCursor) {
        // A caret inside a word checks that word whole.
        auto before = m_range->duplicate();
        if (before->moveStart(CharacterUnit, -1) == -1) {
            const QString previous = before->text();
            if (!previous.isEmpty() && previous[0].isLetterOrNumber())
                m_range->moveStart(WordUnit, -1);
            m_range->collapse(true);
        }
    }
    return next();
}

// Whether the word under examination lies inside the selection the session
// started from; its trailing blanks do not count, so the selection's last
// word is checked although the blanks after it are not selected.
bool TSpellSession::insideSelection()
{
    auto word = m_range->duplicate();
    for (QString text = word->text(); !text.isEmpty() && isBlank(text.back()); text.chop(1))
        if (word->moveEnd(CharacterUnit, -1) == 0)
            break;
    return m_original->inRange(*word);
}

bool TSpellSession::next()
{
    for (;;) {
        // The range holds the word last examined (or nothing at the start).
        m_range->collapse(false);
        if (m_range->moveEnd(WordUnit, 1) == 0) {
            finish();
            return false;
        }
        if (m_mode == CheckSelection && !insideSelection()) {
            finish();
            return false;
        }
        const QString text = m_range->text();
        const QString word = text.trimmed();
        if (!m_checker.IsMisspelt(word))
            continue;
        if (const std::optional<QString> replacement = m_checker.ChangeAllFor(word)) {
            m_range->setText(replaced(text, word, *replacement));
            continue;
        }
        m_word = word;
        m_suggestions = m_checker.Suggest(word);
        // The blanks after the word stay out of the highlight and out of a change.
        for (QString shown = text; !shown.isEmpty() && isBlank(shown.back()); shown.chop(1))
            if (m_range->moveEnd(CharacterUnit, -1) == 0)
                break;
        m_range->select();
        return true;
    }
}

void TSpellSession::finish()
{
    m_range.reset();
    m_word.clear();
    m_suggestions.clear();
}

bool TSpellSession::Ignore()
{
    return IsActive() && next();
}

bool TSpellSession::Change(const QString& replacement)
{
    m_lastChanged = false;
    if (!IsActive())
        return false;
    const QString text = m_range->text();
    // The page may have changed under the non-modal window since.
    if (text.trimmed() == m_word) {
        m_range->setText(replaced(text, m_word, replacement));
        m_lastChanged = true;
    }
    return next();
}

bool TSpellSession::ChangeAll(const QString& replacement)
{
    if (!IsActive())
        return false;
    m_checker.AddChangeAll(m_word, replacement);
    return Change(replacement);
}

bool TSpellSession::Add(QString* error)
{
    if (!IsActive())
        return false;
    m_checker.Custom().Add(m_word, error);
    return next();
}

void TSpellSession::Close()
{
    const auto original = std::move(m_original);
    finish();
    if (!original)
        return;
    try {
        original->select();
    } catch (...) {
        // The page may be gone; the selection is only a courtesy.
    }
}
