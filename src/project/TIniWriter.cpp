/*
 * Builds INI text in a UTF-16 buffer, m_text, whose first m_size units are written and whose size
 * is its capacity. Every writer reserves room through makeRoom, then copies units straight in.
 * With a sink set, Flush hands full buffers to it and the buffer is reused; without one the buffer
 * grows. Line breaks inside values become spaces or a given separator, so each key stays on one
 * line.
 */
#include "TIniWriter.h"

#include "TextSearch.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void TIniWriter::Section(QStringView name)
{
    appendParts({u"[", name, u"]\r\n"});
}

void TIniWriter::Key(QStringView key, QStringView value)
{
    appendParts({key});
    appendValue(value);
}

void TIniWriter::makeRoom(qsizetype units)
{
    // m_text.size() is the capacity, and only the units past m_size are free.
    if (m_text.size() >= m_size + units)
        return;
    // With a sink, the written units go out first and m_size drops to 0, so the same buffer is
    // refilled; it grows only when one append needs more than its size, and then to at least
    // m_chunkSize.
    if (m_sink)
        Flush();
    // Without a sink the size doubles: a 100-unit buffer with 90 used and 20 asked becomes
    // max(110, 200) = 200 units, while an empty buffer gets just what is asked.
    if (m_text.size() < m_size + units)
        m_text.resize(std::max(m_size + units, m_sink ? m_chunkSize : 2 * m_text.size()));
}

void TIniWriter::appendParts(std::initializer_list<QStringView> parts)
{
    qsizetype total = 0;
    for (const QStringView part : parts)
        total += part.size();
    makeRoom(total);
    // Taken after makeRoom, since a resize may move the buffer.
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
    // The value is copied as it is, then its units (the last value.size() before m_size) are
    // rewritten in place so that each CR and LF becomes a space; CR LF thus gives two spaces.
    appendParts({u"="});
    appendParts({value});
    QChar* text = m_text.data();
    for (qsizetype i = m_size - value.size(); i < m_size; ++i)
        if (lineBreak(text[i]))
            text[i] = u' ';
    appendParts({u"\r\n"});
}

namespace {

// Copies without checking room, so callers reserve it with makeRoom first; returns the position
// just past the copy.
char16_t* put(char16_t* out, QStringView text)
{
    std::memcpy(out, text.utf16(), size_t(text.size()) * sizeof(char16_t));
    return out + text.size();
}

// Whether a CR or LF is among the units: most values have none.
bool hasLineBreak(const char16_t* units, qsizetype size)
{
    qsizetype at = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; at + 8 <= size; at += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, cr), _mm_cmpeq_epi16(chunk, lf))) != 0)
            return true;
    }
#endif
    for (; at < size; ++at)
        if (units[at] == u'\r' || units[at] == u'\n')
            return true;
    return false;
}

} // namespace

void TIniWriter::IndexedKeys(const QString* keyStarts, QStringView digits, std::initializer_list<EntryValue> values)
{
    qsizetype room = 0;
    const QString* keyStart = keyStarts;
    for (const EntryValue& value : values) {
        // A separator may stand for a line break of one unit.
        const qsizetype valueRoom = value.isNumber ? 11 : value.text.size() * std::max<qsizetype>(1, value.separator.size());
        room += (keyStart++)->size() + digits.size() + valueRoom + 3;
    }
    // One reservation covers all the lines, because the loop writes through raw pointers and must
    // not cause a resize or a flush.
    makeRoom(room);
    char16_t* const begin = reinterpret_cast<char16_t*>(m_text.data()) + m_size;
    char16_t* out = begin;
    keyStart = keyStarts;
    for (const EntryValue& value : values) {
        out = put(out, *keyStart++);
        out = put(out, digits);
        *out++ = u'=';
        if (value.isNumber) {
            // The unsigned cast turns negatives into values of 10 or more, so only 0 to 9 take the
            // one-digit path.
            if (unsigned(value.number) < 10) {
                *out++ = char16_t(u'0' + value.number);
            } else {
                char16_t numberDigits[12];
                out = put(out, number(numberDigits, value.number));
            }
        } else if (!hasLineBreak(value.text.utf16(), value.text.size())) {
            out = put(out, value.text);
        } else if (value.separator.isEmpty()) {
            const char16_t* in = value.text.utf16();
            for (qsizetype i = 0; i < value.text.size(); ++i) {
                const char16_t c = in[i];
                out[i] = c == u'\r' || c == u'\n' ? u' ' : c;
            }
            out += value.text.size();
        } else {
            const char16_t* in = value.text.utf16();
            const qsizetype size = value.text.size();
            for (qsizetype i = 0; i < size; ++i) {
                const char16_t c = in[i];
                if (c != u'\r' && c != u'\n') {
                    *out++ = c;
                    continue;
                }
                out = put(out, value.separator);
                // CR LF counts as one break: with the separator " | ", "a\r\nb" is written as "a |
                // b".
                if (c == u'\r' && i + 1 < size && in[i + 1] == u'\n')
                    ++i;
            }
        }
        *out++ = u'\r';
        *out++ = u'\n';
    }
    // Counts the units actually written, which can be fewer than the room reserved.
    m_size += out - begin;
}

void TIniWriter::Flush()
{
    // m_size is reset whether or not a sink took the units, so writing restarts at the start of
    // the buffer.
    if (m_sink && m_size > 0)
        m_sink(m_text, m_size);
    m_size = 0;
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
    return DecimalDigits(digits, value);
}

void TIniWriter::Key(QStringView key, int value)
{
    appendParts({key});
    appendValue(value);
}
