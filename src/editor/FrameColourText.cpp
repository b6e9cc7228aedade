/*
 * Converts between a 24-bit colour and its "#RRGGBB" text; reading checks each digit itself and
 * gives no value only for characters that are not hexadecimal.
 */
#include "FrameColourText.h"

namespace {

bool hexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

} // namespace

QString FrameColourText(quint32 rgb)
{
    // The mask drops any bits above the 24 colour bits; for example, 0x12ab03 gives "#12AB03".
    return QStringLiteral("#%1").arg(rgb & 0xffffff, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<quint32> ReadFrameColour(const QString& text)
{
    QString digits = text;
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(QLatin1Char('#'));
    // For example, "#abc" leaves three characters and reads as 0.
    if (digits.size() < 6)
        return 0;
    digits.truncate(6);
    for (const QChar c : std::as_const(digits)) {
        // Checked one by one: a number reader would take signs, blanks or "0x".
        if (!hexDigit(c))
            return std::nullopt;
    }
    return digits.toUInt(nullptr, 16);
}
