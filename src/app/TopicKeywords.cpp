/*
 * Appends a keyword as a new line of a keyword list, unless it is blank or some line already
 * equals it when trimmed and compared without case.
 */
#include "TopicKeywords.h"

#include <QStringList>

QString WithKeyword(const QString& keywords, const QString& keyword, bool* added)
{
    // A selection over several lines is still one keyword.
    const QString word = keyword.simplified();
    *added = false;
    if (word.isEmpty())
        return keywords;
    const QStringList lines = QString(keywords).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (line.trimmed().compare(word, Qt::CaseInsensitive) == 0)
            return keywords;
    *added = true;
    // An empty list, or one that already ends in a line break, takes the word with no break added,
    // so no blank line appears.
    if (keywords.isEmpty() || keywords.endsWith(QLatin1Char('\n')))
        return keywords + word;
    return keywords + QLatin1Char('\n') + word;
}
