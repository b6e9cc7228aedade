/*
 * Search and case helpers over UTF-16 text that is often a whole page. Lowering keeps the length,
 * so a position found in a lowered copy indexes the original. Unit and substring search use AVX2
 * when the processor has it, and SSE2 or 64-bit word tests otherwise. The replace, fold and fill
 * functions search a lowered copy and copy from the original. Several functions expect a pattern
 * that the caller has already lowered.
 */
#include "TextSearch.h"

#include <QtAlgorithms>

#include <algorithm>
#include <cstring>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

// Digits are written from the buffer's end, and the view returned points into the caller's buffer.
// Twelve units hold the 11 of the smallest int. For -45, '5', '4' and '-' go to 11, 10 and 9, and
// a view of three units is returned.
QStringView DecimalDigits(char16_t (&digits)[12], int value)
{
    int pos = 12;
    // Unsigned negation gives the magnitude even of the smallest int, whose negation as an int
    // overflows.
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        digits[--pos] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits[--pos] = u'-';
    return QStringView(digits + pos, 12 - pos);
}

bool IsHtmlSpace(QChar c)
{
    const char16_t u = c.unicode();
    // Only these four count; form feed and other controls do not.
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r';
}

QString ToLowerSameLength(const QString& text)
{
    QString lower(text.size(), Qt::Uninitialized);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    char16_t* out = reinterpret_cast<char16_t*>(lower.data());
    const qsizetype size = text.size();
    // Pages are lowered whole to be searched: four ASCII units at a time.
    // In each 16-bit lane, adding 0x3F sets bit 7 from "A" up and adding
    // 0x25 from past "Z"; the letters between get bit 5.
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 word;
        std::memcpy(&word, in + i, sizeof word);
        // A lane holding any bit from 7 up is not ASCII, so the four units are lowered one at a
        // time.
        if (word & 0xFF80FF80FF80FF80ull) {
            for (qsizetype k = i; k < i + 4; ++k)
                out[k] = LowerUnit(in[k]);
            continue;
        }
        // For 'A' (0x41), +0x3F sets bit 7 and +0x25 gives 0x66 without it, so 'A' is a letter.
        // For '[' (0x5B), +0x25 reaches 0x80, so it is not. The sums stay under 0x100, so no carry
        // crosses lanes.
        const quint64 letters = (word + 0x003F003F003F003Full) & ~(word + 0x0025002500250025ull) & 0x0080008000800080ull;
        // Bit 7 shifted right by two is bit 5 (0x20), which turns 'A' into 'a'.
        word |= letters >> 2;
        std::memcpy(out + i, &word, sizeof word);
    }
    for (; i < size; ++i)
        out[i] = LowerUnit(in[i]);
    return lower;
}

std::optional<QString> LowerCasedAscii(const QString& text)
{
    bool upper = false;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return std::nullopt;
        upper = upper || (c >= u'A' && c <= u'Z');
    }
    // nullopt for any unit beyond ASCII; the text itself when it has no upper-case letter.
    return upper ? ToLowerSameLength(text) : text;
}

QString LowerCased(const QString& text)
{
    std::optional<QString> lower = LowerCasedAscii(text);
    return lower ? std::move(*lower) : text.toLower();
}

qsizetype IndexOfLower(const QString& lowerText, const QString& lowerPattern, qsizetype from)
{
    if (from < 0)
        from = 0;
    // A start past the end finds nothing, even for an empty pattern.
    if (from > lowerText.size())
        return -1;
    return lowerText.indexOf(lowerPattern, from, Qt::CaseSensitive);
}

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
// Sixteen units at a time on processors that have AVX2; `at` is moved past
// the blocks looked at.
__attribute__((target("avx2"))) qsizetype nextUnitAvx2(const char16_t* units, qsizetype size, char16_t unit,
                                                      qsizetype& at)
{
    const __m256i wanted = _mm256_set1_epi16(static_cast<short>(unit));
    for (; at + 16 <= size; at += 16) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + at));
        // A matching lane gives 0xFFFF, which movemask turns into two bits, so the count of
        // trailing zero bits halved is the lane: a match in lane 3 sets bits 6 and 7, giving 6 /
        // 2.
        const uint lanes = uint(_mm256_movemask_epi8(_mm256_cmpeq_epi16(block, wanted)));
        if (lanes != 0)
            return at + qCountTrailingZeroBits(lanes) / 2;
    }
    // On -1, `at` is left at the first tail shorter than 16 units, where the caller goes on.
    return -1;
}

// The candidates of IndexOfText sixteen at a time: where the pattern's
// first and last units both stand at their distance. `at` is moved past the
// blocks looked at.
__attribute__((target("avx2"))) qsizetype indexOfTextAvx2(const char16_t* units, qsizetype size,
                                                         const char16_t* pattern, qsizetype length, qsizetype& at)
{
    const __m256i first = _mm256_set1_epi16(static_cast<short>(pattern[0]));
    const __m256i last = _mm256_set1_epi16(static_cast<short>(pattern[length - 1]));
    // The bound keeps the second load, which reads up to at + length + 14, inside the text.
    for (; at + length - 1 + 16 <= size; at += 16) {
        const __m256i starts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + at));
        const __m256i ends = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + at + length - 1));
        uint lanes = uint(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi16(starts, first), _mm256_cmpeq_epi16(ends, last))));
        while (lanes != 0) {
            const qsizetype candidate = at + qCountTrailingZeroBits(lanes) / 2;
            // First and last units agreeing only proposes a start; the full comparison decides it.
            if (std::memcmp(units + candidate, pattern, size_t(length) * sizeof(char16_t)) == 0)
                return candidate;
            lanes &= lanes - 1; // the two bits of a unit
            lanes &= lanes - 1;
        }
    }
    return -1;
}
#endif

} // namespace

bool ProcessorHasAvx2()
{
#if defined(__x86_64__) && defined(__GNUC__)
    // The check runs once; a local static is initialised once even across threads.
    // __builtin_cpu_init prepares what __builtin_cpu_supports reads.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
#else
    return false;
#endif
}

qsizetype NextUnit(QStringView text, char16_t unit, qsizetype from)
{
    constexpr quint64 ones = 0x0001000100010001ull;
    constexpr quint64 highs = 0x8000800080008000ull;
    const quint64 spread = ones * unit;
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    // A negative start counts as 0.
    qsizetype at = std::max<qsizetype>(from, 0);
#if defined(__x86_64__) && defined(__GNUC__)
    if (ProcessorHasAvx2()) {
        const qsizetype found = nextUnitAvx2(units, size, unit, at);
        if (found >= 0)
            return found;
    }
#endif
#if defined(__SSE2__)
    // Eight units at a time where the processor compares them at once.
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
    for (; at + 8 <= size; at += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at));
        const int lanes = _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, wanted));
        if (lanes != 0)
            return at + qCountTrailingZeroBits(uint(lanes)) / 2;
    }
#endif
    // Four units at a time until a lane may hold it.
    for (; at + 4 <= size; at += 4) {
        quint64 word;
        std::memcpy(&word, units + at, sizeof word);
        const quint64 x = word ^ spread;
        // The test is nonzero when some lane of x is zero, that is, holds `unit`. A false alarm
        // only sends the rest of the text to the loop below.
        if (((x - ones) & ~x & highs) != 0)
            break;
    }
    for (; at < size; ++at)
        if (units[at] == unit)
            return at;
    return -1;
}

qsizetype IndexOfText(QStringView text, QStringView pattern)
{
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    const qsizetype length = pattern.size();
    // Patterns of zero or one unit go to QStringView::indexOf, which also spares the vector path a
    // pattern whose first and last unit are the same one.
    if (length < 2)
        return text.indexOf(pattern);
    qsizetype at = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (ProcessorHasAvx2()) {
        const qsizetype found = indexOfTextAvx2(units, size, pattern.utf16(), length, at);
        if (found >= 0)
            return found;
    }
#endif
    // Starts before `at` were ruled out by the vector loop, so only the rest is searched, and the
    // result is shifted back.
    const qsizetype rest = QStringView(units + at, size - at).indexOf(pattern);
    return rest < 0 ? -1 : at + rest;
}

bool EqualsLowered(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && LowerUnit(a[i].unicode()) != LowerUnit(b[i].unicode()))
            return false;
    return true;
}

qsizetype IndexOfNoCase(QStringView text, QStringView lowerPattern, qsizetype from)
{
    if (from < 0)
        from = 0;
    if (lowerPattern.isEmpty())
        return from <= text.size() ? from : -1;
    const char16_t first = lowerPattern.front().unicode();
    const qsizetype size = text.size();
    // last is the final start where the pattern fits; it is negative when the pattern is longer,
    // and then no loop runs.
    const qsizetype last = size - lowerPattern.size();
    const char16_t* units = text.utf16();
    const auto matchesAt = [&](qsizetype at) {
        qsizetype i = 1;
        while (i < lowerPattern.size() && LowerUnit(units[at + i]) == lowerPattern[i].unicode())
            ++i;
        return i == lowerPattern.size();
    };
    // A longer ASCII pattern is found by skipping (Horspool): every
    // other unit lowers to an ASCII one only as the Kelvin sign does to
    // "k", so a unit beyond ASCII moves the search by the whole pattern.
    const qsizetype length = lowerPattern.size();
    const auto skippable = [](QChar c) { return c.unicode() < 0x80 && c != u'k'; };
    // Up to 255 units, so every shift fits an unsigned char.
    if (length >= 4 && length <= 255 && std::all_of(lowerPattern.begin(), lowerPattern.end(), skippable)) {
        unsigned char shift[128];
        std::fill(std::begin(shift), std::end(shift), static_cast<unsigned char>(length));
        for (qsizetype i = 0; i + 1 < length; ++i) {
            const char16_t c = lowerPattern[i].unicode();
            // Each unit but the last gets its distance from its last place to the pattern's end,
            // and an upper-case letter gets the same shift because the text is not lowered. For
            // "body", b, o and d give 3, 2 and 1, and any other unit gives 4.
            shift[c] = static_cast<unsigned char>(length - 1 - i);
            if (c >= u'a' && c <= u'z')
                shift[c - 32] = shift[c];
        }
        const char16_t end = lowerPattern.back().unicode();
        for (qsizetype at = from; at <= last;) {
            const char16_t u = units[at + length - 1];
            // The window's last unit is compared first, then the rest from its start.
            if (LowerUnit(u) == end) {
                qsizetype i = 0;
                while (i + 1 < length && LowerUnit(units[at + i]) == lowerPattern[i].unicode())
                    ++i;
                if (i + 1 == length)
                    return at;
            }
            // The shift is chosen by the window's last unit, whether or not it matched.
            at += u < 0x80 ? shift[u] : length;
        }
        return -1;
    }
    // Only letters have other units lowering to them; anything else is
    // looked for as itself, four units at a time: a "</body" lies at the end
    // of a page whose every few characters are a "<".
    if (!QChar::isLetter(first)) {
        constexpr quint64 ones = 0x0001000100010001ull;
        constexpr quint64 highs = 0x8000800080008000ull;
        const quint64 spread = ones * first;
        qsizetype at = from;
        while (at <= last) {
            // With fewer than four units left, the starts are tried one at a time.
            if (at + 4 <= size) {
                quint64 word;
                std::memcpy(&word, units + at, sizeof word);
                const quint64 x = word ^ spread;
                if (((x - ones) & ~x & highs) == 0) { // no lane equals `first`
                    at += 4;
                    continue;
                }
            }
            // The stop at last + 1 keeps matchesAt from reading past the text.
            for (const qsizetype stop = std::min(at + 4, last + 1); at < stop; ++at)
                if (units[at] == first && matchesAt(at))
                    return at;
        }
        return -1;
    }
    // A letter may be reached from other units, so each start is lowered and compared.
    for (qsizetype at = from; at <= last; ++at)
        if (LowerUnit(units[at]) == first && matchesAt(at))
            return at;
    return -1;
}

QString ReplaceNoCase(const QString& text, const QString& pattern, const QString& replacement)
{
    // An empty pattern, or a text shorter than it, returns the text unchanged.
    if (pattern.isEmpty() || text.size() < pattern.size())
        return text;
    const QString lowerText = ToLowerSameLength(text);
    const QString lowerPattern = ToLowerSameLength(pattern);
    qsizetype found = lowerText.indexOf(lowerPattern);
    if (found < 0)
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    while (found >= 0) {
        result.append(QStringView(text).mid(copied, found - copied));
        result.append(replacement);
        // The search goes on after the replaced part, so matches never overlap: "aaa" with pattern
        // "aa" gets one replacement.
        copied = found + pattern.size();
        found = lowerText.indexOf(lowerPattern, copied);
    }
    result.append(QStringView(text).mid(copied));
    return result;
}

// Each occurrence of each marker, in any case, is rewritten in the marker's lower case, and the
// rest of the text keeps its case.
QString FoldMarkers(const QString& text, std::initializer_list<QStringView> markers)
{
    QString result = text;
    QString lowerText;
    for (const QStringView marker : markers) {
        if (marker.isEmpty() || marker.size() > text.size())
            continue;
        // The text is lowered once, and only when some marker can fit in it.
        if (lowerText.isNull())
            lowerText = ToLowerSameLength(text);
        const QString lowerMarker = ToLowerSameLength(marker.toString());
        qsizetype found = lowerText.indexOf(lowerMarker);
        while (found >= 0) {
            // Folding changes only case, so the lower-cased copy stays valid
            // for the next marker.
            for (qsizetype i = 0; i < lowerMarker.size(); ++i)
                result[found + i] = lowerMarker[i];
            found = lowerText.indexOf(lowerMarker, found + lowerMarker.size());
        }
    }
    return result;
}

QString FoldMarker(const QString& text, const QString& marker)
{
    return FoldMarkers(text, {QStringView(marker)});
}

QStringView TrimBlanksView(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Every unit up to 0x20 is trimmed, control characters included, which is wider than
    // IsHtmlSpace.
    while (start < end && text[start].unicode() <= 0x20)
        ++start;
    while (end > start && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(start, end - start);
}

QString TrimBlanks(QStringView text)
{
    return TrimBlanksView(text).toString();
}

bool ContainsNoCase(const QString& text, const QString& pattern)
{
    if (pattern.isEmpty())
        return true;
    return ToLowerSameLength(text).contains(ToLowerSameLength(pattern));
}

// Each "($" is compared with the names in the order of `values`, without case, and the first name
// that matches is replaced by its value. With ("($Title)", "Home"), "<h1>($TITLE)</h1>" becomes
// "<h1>Home</h1>". Inserted values are not searched again, since the search runs over the lowered
// original.
QString FillPlaceholders(const QString& text, const TPlaceholderValues& values)
{
    std::vector<QString> names;
    qsizetype growth = 0;
    for (const auto& value : values) {
        names.push_back(ToLowerSameLength(value.first));
        growth += value.second.size();
    }
    const QString lower = ToLowerSameLength(text);
    QString result;
    // All values are reserved once, whatever number of them is used.
    result.reserve(text.size() + growth);
    qsizetype copied = 0;
    for (qsizetype at = lower.indexOf(u"($"); at >= 0;) {
        // When no name matches, the search resumes one unit after this "(".
        qsizetype next = at + 1;
        for (size_t n = 0; n < names.size(); ++n) {
            if (QStringView(lower).mid(at).startsWith(names[n])) {
                result.append(QStringView(text).mid(copied, at - copied));
                result.append(values[n].second);
                copied = next = at + names[n].size();
                break;
            }
        }
        at = lower.indexOf(u"($", next);
    }
    result.append(QStringView(text).mid(copied));
    return result;
}
