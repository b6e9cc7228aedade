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
    const std::shared_ptr<IHTMLElement> body = document.body();
    if (!body) {
        finish();
        return false;
    }
    // A selected picture has no text range: the whole page is checked then.
    if (!m_original)
        m_mode = mode = CheckDocument;
    m_range = mode == CheckDocument ? body->createTextRange() : m_original->duplicate();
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
// started from. Only the word counts, not the blanks or the paragraph
// boundary after it, so the selection's last word is checked.
bool TSpellSession::insideSelection(const QString& word)
{
    std::shared_ptr<IHTMLTxtRange> probe = word.isEmpty() ? nullptr : wordRange(word);
    if (!probe) {
        probe = m_range->duplicate();
        probe->collapse(true);
    }
    return m_original->inRange(*probe);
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
        const QString word = m_range->text().trimmed();
        if (m_mode == CheckSelection && !insideSelection(word)) {
            finish();
            return false;
        }
        if (!m_checker.IsMisspelt(word))
            continue;
        std::shared_ptr<IHTMLTxtRange> exact = wordRange(word);
        if (!exact)
            continue;
        m_range = exact;
        if (const std::optional<QString> replacement = m_checker.ChangeAllFor(word)) {
            m_range->setText(*replacement);
            continue;
        }
        m_word = word;
        m_suggestions = m_checker.Suggest(word);
        m_range->select();
        return true;
    }
}

// The range narrowed to the word alone: the blanks around it, and a block
// boundary after it, stay out of the highlight and out of a change. Null
// when the range's text does not lead to the word by characters.
std::shared_ptr<IHTMLTxtRange> TSpellSession::wordRange(const QString& word)
{
    auto narrowed = m_range->duplicate();
    QString text = narrowed->text();
    while (!text.startsWith(word) && !text.isEmpty() && isBlank(text.front())) {
        if (narrowed->moveStart(CharacterUnit, 1) == 0)
            return nullptr;
        text = narrowed->text();
    }
    if (!text.startsWith(word))
        return nullptr;
    narrowed->collapse(true);
    narrowed->moveEnd(CharacterUnit, int(word.size()));
    return narrowed->text() == word ? narrowed : nullptr;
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
    if (!IsActive())
        return false;
    // The page may have changed under the non-modal window since.
    if (m_range->text() == m_word)
        m_range->setText(replacement);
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
