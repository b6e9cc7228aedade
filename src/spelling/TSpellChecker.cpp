/*
 * Holds the state one spelling run shares: an engine opened by dictionary name from the folder
 * list, the user's word list (loaded once here), and the change-all map. ChangeDict builds the new
 * engine aside and moves it in only after it opens, so a failed change leaves the previous engine
 * and name in place.
 */
#include "TSpellChecker.h"

#include "PageWords.h"
#include "SpellDictionaries.h"

TSpellChecker::TSpellChecker(QString customDicFileName, QStringList dictionaryFolders)
    : m_folders(dictionaryFolders.isEmpty() ? DictionaryFolders() : std::move(dictionaryFolders))
    , m_custom(std::move(customDicFileName))
{
    m_custom.Load();
}

bool TSpellChecker::ChangeDict(const QString& name, QString* error)
{
    const TDictionaryFiles files = FindDictionary(name, m_folders);
    QString reason;
    auto engine = std::make_unique<THunspell>();
    // A non-empty `reason` marks failure; either branch may set it.
    if (!files.IsValid())
        reason = QStringLiteral("The dictionary \"%1\" was not found in %2.").arg(name, m_folders.join(QStringLiteral(" or ")));
    else if (!engine->Open(files.Aff, files.Dic, &reason))
        reason = QStringLiteral("The dictionary \"%1\" cannot be opened: %2").arg(name, reason);
    if (!reason.isEmpty()) {
        if (error) {
            *error = m_engine ? reason + QStringLiteral(" Spelling is still checked with \"%1\".").arg(m_dictionaryName)
                              : reason;
        }
        return false;
    }
    m_engine = std::move(engine);
    m_dictionaryName = name;
    return true;
}

bool TSpellChecker::IsMisspelt(const QString& word) const
{
    // Spell answers true for a word the dictionary does not cover.
    if (!m_engine || !IsCheckableWord(word))
        return false;
    // A word the user's list holds is never reported, even when the engine rejects it.
    return !m_engine->Spell(word) && !m_custom.Contains(word);
}

QStringList TSpellChecker::Suggest(const QString& word) const
{
    return m_engine ? m_engine->Suggest(word) : QStringList();
}

void TSpellChecker::AddChangeAll(const QString& word, const QString& replacement)
{
    // insert overwrites an earlier entry for the same word, so the latest replacement wins.
    m_changeAll.insert(word, replacement);
}

std::optional<QString> TSpellChecker::ChangeAllFor(const QString& word) const
{
    const auto it = m_changeAll.constFind(word);
    if (it == m_changeAll.constEnd())
        return std::nullopt;
    return *it;
}
