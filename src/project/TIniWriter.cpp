#include "TIniWriter.h"

#include <algorithm>
#include <cstring>

void TIniWriter::Section(QStringView name)
{
    m_text += u'[';
    m_text += name;
    m_text += u"]\r\n";
}

void TIniWriter::Key(QStringView key, QStringView value)
{
    m_text += key;
    appendValue(value);
}

void TIniWriter::appendParts(std::initializer_list<QStringView> parts)
{
    qsizetype total = 0;
    for (const QStringView part : parts)
        total += part.size();
    const qsizetype at = m_text.size();
    if (m_text.capacity() < at + total)
        m_text.reserve(std::max(at + total, 2 * m_text.capacity()));
    m_text.resize(at + total);
    char16_t* out = reinterpret_cast<char16_t*>(m_text.data()) + at;
    for (const QStringView part : parts) {
        std::memcpy(out, part.utf16(), size_t(part.size()) * sizeof(char16_t));
        out += part.size();
    }
}

void TIniWriter::appendValue(QStringView value)
{
    if (!value.contains(u'\r') && !value.contains(u'\n')) {
        appendParts({u"=", value, u"\r\n"});
        return;
    }
    m_text += u'=';
    const qsizetype start = m_text.size();
    m_text += value;
    if (value.contains(u'\r') || value.contains(u'\n')) {
        for (qsizetype i = start; i < m_text.size(); ++i)
            if (m_text[i] == u'\r' || m_text[i] == u'\n')
                m_text[i] = u' ';
    }
    m_text += u"\r\n";
}

void TIniWriter::appendValue(int value)
{
    char16_t digits[12];
    appendParts({u"=", number(digits, value), u"\r\n"});
}

QStringView TIniWriter::number(char16_t (&digits)[12], int value)
{
    int pos = 12;
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        digits[--pos] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits[--pos] = u'-';
    return QStringView(digits + pos, 12 - pos);
}

// Decimal digits without a temporary string: project files hold hundreds of
// thousands of numbers.
void TIniWriter::appendNumber(QString& text, int value)
{
    char16_t digits[12];
    text.append(number(digits, value));
}

void TIniWriter::Key(QStringView key, int value)
{
    m_text += key;
    appendValue(value);
}
