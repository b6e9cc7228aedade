#include "TCustomDictionary.h"

#include "CodePages.h"
#include "Folders.h"
#include "PageFiles.h"

#include <QDir>
#include <QFileInfo>

QString TCustomDictionary::DefaultFileName()
{
    return GetSpecialFolder(CSIDL_COMMON_APPDATA) + QLatin1String("/Brellan/Quorix/custom.dic");
}

TCustomDictionary::TCustomDictionary(QString fileName)
    : m_fileName(std::move(fileName))
{
}

void TCustomDictionary::Load()
{
    m_words.clear();
    const QString text = DecodeTextFile(m_fileName);
    for (const QString& line : text.split(u'\n')) {
        const QString word = line.trimmed().toLower();
        if (!word.isEmpty())
            m_words.insert(word);
    }
}

bool TCustomDictionary::Contains(const QString& word) const
{
    return m_words.count(word.trimmed().toLower()) > 0;
}

QStringList TCustomDictionary::Words() const
{
    return QStringList(m_words.begin(), m_words.end());
}

bool TCustomDictionary::Add(const QString& word, QString* error)
{
    const QString added = word.trimmed().toLower();
    if (added.isEmpty())
        return true;
    // Words the user wrote into the file since it was read stay.
    Load();
    m_words.insert(added);
    QString text;
    for (const QString& entry : m_words)
        text += entry + u'\n';
    // The system code page as the list always was; a word it cannot hold
    // makes the file UTF-8 rather than a row of question marks.
    const bool fits = AnsiToText(TextToAnsi(text, 0), 0) == text;
    if (!QDir().mkpath(QFileInfo(m_fileName).absolutePath())) {
        if (error)
            *error = QStringLiteral("The folder of \"%1\" cannot be created.").arg(m_fileName);
        return false;
    }
    return SaveTextFile(text, m_fileName, fits ? EncodingAnsi : EncodingUtf8, error);
}
