/*
 * Parses a width attribute into a number and a unit and formats it back. For example, " +40% "
 * parses to "40" with percent, and Attribute then gives "40%".
 */
#include "TWidthText.h"

TWidthText TWidthText::Parse(const QString& text)
{
    TWidthText width;
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('+') || trimmed[end] == QLatin1Char('-')))
        ++end;
    const qsizetype digits = end;
    // ASCII digits only, so toLongLong reads every character kept; a number too long for it fails
    // and gives no number.
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128)
        ++end;
    if (end == digits)
        return width;
    bool ok = false;
    const qlonglong value = trimmed.left(end).toLongLong(&ok);
    if (!ok)
        return width;
    width.Number = QString::number(value);
    width.Percent = trimmed.mid(end) == QLatin1String("%");
    return width;
}

QString TWidthText::Attribute() const
{
    if (Number.isEmpty())
        return QString();
    return Percent ? Number + QLatin1Char('%') : Number;
}
