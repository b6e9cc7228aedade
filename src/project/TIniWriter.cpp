#include "TIniWriter.h"

#include <algorithm>
#include <cstring>

void TIniWriter::Section(QStringView name)
{
    appendParts({u"[", name, u"]\r\n"});
}

void TIniWriter::Key(QStringView key, QStringView value)
{
    appendParts({key});
    appendValue(value);
}

void TIniWriter::appendParts(std::initializer_list<QStringView> parts)
{
    qsizetype total = 0;
    for (const QStringView part : parts)
        total += part.size();
    if (m_text.size() < m_size + total) {
        if (m_sink)
            Flush();
        if (m_text.size() < m_size + total)
            m_text.resize(std::max(m_size + total, m_sink ? 0 : 2 * m_text.size()));
    }
    char16_t* out = reinterpret_cast<char16_t*>(m_text.data()) + m_size;
    for (const QStringView part : parts) {
        const char16_t* in = part.utf16();
        // Most parts are a few units long: a call to memcpy costs more.
        if (part.size() <= 8) {
            for (qsizetype i = 0; i < part.size(); ++i)
                out[i] = in[i];
        } else {
            std::memcpy(out, in, size_t(part.size()) * sizeof(char16_t));
        }
        out += part.size();
    }
    m_size += total;
}

void TIniWriter::appendValue(QStringView value)
{
    const auto lineBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    if (std::none_of(value.begin(), value.end(), lineBreak)) {
        appendParts({u"=", value, u"\r\n"});
        return;
    }
    appendParts({u"="});
    appendParts({value});
    QChar* text = m_text.data();
    for (qsizetype i = m_size - value.size(); i < m_size; ++i)
        if (lineBreak(text[i]))
            text[i] = u' ';
    appendParts({u"\r\n"});
}

void TIniWriter::IndexedKey(QStringView keyStart, QStringView digits, QStringView value)
{
    // One line in one step unless the value holds a line break.
    const auto lineBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    if (std::none_of(value.begin(), value.end(), lineBreak)) {
        appendParts({keyStart, digits, u"=", value, u"\r\n"});
        return;
    }
    appendParts({keyStart, digits});
    appendValue(value);
}

void TIniWriter::IndexedKey(QStringView keyStart, QStringView digits, QStringView value, QStringView separator)
{
    const char16_t* chars = value.utf16();
    qsizetype at = 0;
    while (at < value.size() && chars[at] != u'\r' && chars[at] != u'\n')
        ++at;
    if (at == value.size()) {
        appendParts({keyStart, digits, u"=", value, u"\r\n"});
        return;
    }
    appendParts({keyStart, digits, u"="});
    qsizetype copied = 0;
    for (; at < value.size(); ++at) {
        if (chars[at] != u'\r' && chars[at] != u'\n')
            continue;
        appendParts({value.sliced(copied, at - copied), separator});
        if (chars[at] == u'\r' && at + 1 < value.size() && chars[at + 1] == u'\n')
            ++at;
        copied = at + 1;
    }
    appendParts({value.sliced(copied), u"\r\n"});
}

void TIniWriter::Flush()
{
    if (m_sink && m_size > 0)
        m_sink(QStringView(m_text).first(m_size));
    m_size = 0;
}

void TIniWriter::IndexedKey(QStringView keyStart, QStringView digits, int value)
{
    char16_t valueDigits[12];
    appendParts({keyStart, digits, u"=", number(valueDigits, value), u"\r\n"});
}

void TIniWriter::appendValue(int value)
{
    char16_t digits[12];
    appendParts({u"=", number(digits, value), u"\r\n"});
}

// Decimal digits without a temporary string: project files hold hundreds of
// thousands of numbers.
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

void TIniWriter::Key(QStringView key, int value)
{
    appendParts({key});
    appendValue(value);
}
