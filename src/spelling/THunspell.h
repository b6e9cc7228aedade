#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;

// One open Hunspell dictionary (an ".aff" and ".dic" pair). Words go to the
// engine in the dictionary's own encoding (its "SET" line); a word that
// encoding cannot hold, or written in a script the dictionary's alphabet
// lacks (Chinese under an English dictionary), is not the dictionary's to
// judge: Covers answers false for it.
class THunspell {
public:
    THunspell();
    ~THunspell();
    THunspell(const THunspell&) = delete;
    THunspell& operator=(const THunspell&) = delete;

    // Opens the pair; false with `error` set when either file is missing or
    // unreadable (the engine itself accepts anything and knows no word then).
    bool Open(const QString& affFile, const QString& dicFile, QString* error = nullptr);
    bool IsOpen() const { return m_engine != nullptr; }
    // The encoding the dictionary names ("UTF-8", "ISO8859-1").
    QString Encoding() const { return m_encoding; }

    bool Covers(const QString& word) const;
    // True when the engine accepts the word; a word it does not cover, or no
    // dictionary open, counts as accepted.
    bool Spell(const QString& word) const;
    // The engine's suggestions in its order.
    QStringList Suggest(const QString& word) const;

private:
    // Every letter of the word is of a script the dictionary has.
    bool inAlphabet(const QString& word) const;
    bool encode(const QString& text, std::string& bytes) const;
    QString decode(const std::string& bytes) const;
    void readAlphabet(const QString& affFile, const QString& dicFile);

    std::unique_ptr<Hunspell> m_engine;
    QString m_encoding;
    QString m_converterName; // ICU's name for m_encoding
    QList<int> m_scripts;    // QChar::Script values of the dictionary's letters
};
