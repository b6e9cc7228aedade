#pragma once

#include "TCustomDictionary.h"
#include "THunspell.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The spelling engine as the program holds it for a whole run: the open
// dictionary, the user's word list and the words to change everywhere.
// The window's sessions and the unattended check judge words through it.
class TSpellChecker {
public:
    explicit TSpellChecker(QString customDicFileName = TCustomDictionary::DefaultFileName(),
                           QStringList dictionaryFolders = {});

    // Opens the dictionary `name` in place of the one in use. A dictionary
    // that cannot be opened leaves the one in use working; false then, with
    // `error` saying so.
    bool ChangeDict(const QString& name, QString* error = nullptr);
    // The name of the dictionary in use; empty when none could be opened.
    const QString& DictionaryName() const { return m_dictionaryName; }
    bool HasDictionary() const { return m_engine != nullptr; }

    // Whether the word is to be reported: checkable (IsCheckableWord),
    // written in the dictionary's alphabet, not accepted by the engine and
    // not in the user's list.
    bool IsMisspelt(const QString& word) const;
    QStringList Suggest(const QString& word) const;

    TCustomDictionary& Custom() { return m_custom; }
    const TCustomDictionary& Custom() const { return m_custom; }

    // Replacements chosen with "change all" (word -> replacement, with
    // regard to case); they last for the whole run.
    void AddChangeAll(const QString& word, const QString& replacement);
    // The replacement of a word; none when it has no entry.
    std::optional<QString> ChangeAllFor(const QString& word) const;

private:
    QStringList m_folders;
    std::unique_ptr<THunspell> m_engine;
    QString m_dictionaryName;
    TCustomDictionary m_custom;
    QMap<QString, QString> m_changeAll;
};
