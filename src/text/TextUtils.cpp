/*
 * Small text helpers: splitting a string into trimmed pieces, reading the first decimal number in
 * a string, a similarity test that defers to TSimilarText, and the name of the default charset.
 */
#include "TextUtils.h"

#include "TSimilarText.h"
#include "TextSearch.h"


#include <algorithm>
#include <climits>

// Adjacent or trailing delimiters give empty pieces, and these are kept: "a , b," split on ","
// gives "a", "b" and "". Empty text gives no pieces at all.
QStringList SplitAndTrim(const QString& text, const QString& delimiter)
{
    QStringList pieces;
    if (text.isEmpty())
        return pieces;
    if (delimiter.isEmpty()) {
        pieces.append(TrimBlanks(text));
        return pieces;
    }
    qsizetype from = 0;
    for (;;) {
        const qsizetype found = text.indexOf(delimiter, from);
        if (found < 0)
            break;
        pieces.append(TrimBlanks(QStringView(text).mid(from, found - from)));
        from = found + delimiter.size();
    }
    pieces.append(TrimBlanks(QStringView(text).mid(from)));
    return pieces;
}

// A sign is not read, so "-12 px" gives 12. Text with no digit gives 0. A number past INT_MAX
// gives INT_MAX, checked after each digit so the 64-bit sum cannot overflow.
int FirstNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && !(text.at(i) >= u'0' && text.at(i) <= u'9'))
        ++i;
    qint64 number = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        number = number * 10 + (text.at(i).unicode() - u'0');
        if (number > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(number);
}

bool IsSimilarText(const QString& a, const QString& b)
{
    return TSimilarText::IsSimilar(TSimilarText(a), TSimilarText(b));
}

QString DefaultCharsetName()
{
    return QStringLiteral("UTF-8");
}
