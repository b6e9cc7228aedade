#pragma once

#include <QString>
#include <QStringList>
#include <set>

// The user's own word list "custom.dic": one lower-case word per line,
// sorted, no duplicates. The user may edit it in a text editor, so it is
// read again before every session and before every word added, and written
// whole through a temporary file.
class TCustomDictionary {
public:
    // The file of the user running the program: "Brellan/Quorix/custom.dic"
    // in the user's data folder.
    static QString DefaultFileName();

    explicit TCustomDictionary(QString fileName = DefaultFileName());

    const QString& FileName() const { return m_fileName; }

    // Reads the file again; a missing file is an empty list.
    void Load();
    // Without regard to case.
    bool Contains(const QString& word) const;
    // Adds the word, trimmed and lower-cased, to the words now in the file
    // and writes the file. False with `error` set when it cannot be written
    // (the word is still known for this run).
    bool Add(const QString& word, QString* error = nullptr);
    QStringList Words() const;

private:
    QString m_fileName;
    std::set<QString> m_words;
};
