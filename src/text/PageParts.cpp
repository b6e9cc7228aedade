#include "PageParts.h"

#include "Entities.h"
#include "TTagNameStack.h"
#include "TextSearch.h"

#include <QStringList>
#include <QVarLengthArray>
#include <QtAlgorithms>

#include <algorithm>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const QString TitleStart = QStringLiteral("<title>");
const QString TitleEnd = QStringLiteral("</title>");
const QString CharsetMarker = QStringLiteral("charset=");

QString withoutLineBreaks(QString text)
{
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

bool isCharsetTerminator(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\t' || u == u'\n' || u == u'\r' || u == u'"' || u == u'\'' || u == u'>';
}

// The span of the charset value in a page whose "charset=" is folded:
// [start, end), or start -1 when the page declares none.
std::pair<qsizetype, qsizetype> charsetValueSpan(const QString& page)
{
    const qsizetype marker = page.indexOf(CharsetMarker);
    if (marker < 0)
        return {-1, -1};
    qsizetype start = marker + CharsetMarker.size();
    // <meta charset="utf-8">: the quote opens the value instead of ending it.
    if (start < page.size() && (page.at(start) == u'"' || page.at(start) == u'\''))
        ++start;
    qsizetype end = start;
    while (end < page.size() && !isCharsetTerminator(page.at(end)))
        ++end;
    return {start, end};
}

// Text between the end of the first `startMarker` tag and the first
// `endMarker` of a folded page, or a null string.
QString between(const QString& page, const QString& startMarker, const QString& endMarker)
{
    const qsizetype start = page.indexOf(startMarker);
    if (start < 0)
        return QString();
    const qsizetype tagEnd = page.indexOf(u'>', start);
    if (tagEnd < 0)
        return QString();
    const qsizetype end = page.indexOf(endMarker);
    if (end < tagEnd + 1)
        return QString();
    return page.mid(tagEnd + 1, end - tagEnd - 1);
}

// The next "<body" or "</body" (without case) at or after `from`: At -1
// when there is none.
struct TBodyTag {
    qsizetype At = -1;
    bool End = false;
};

// "body" at `at`, without case: only "b", "o", "d" and "y" lower to those.
bool bodyAt(const char16_t* units, qsizetype size, qsizetype at)
{
    return at + 4 <= size && (units[at] | 0x20) == u'b' && (units[at + 1] | 0x20) == u'o'
        && (units[at + 2] | 0x20) == u'd' && (units[at + 3] | 0x20) == u'y';
}

// The tag that starts at `at`, if it is one of the two.
TBodyTag bodyTagAt(const char16_t* units, qsizetype size, qsizetype at)
{
    if (units[at] != u'<')
        return {};
    if (at + 1 < size && units[at + 1] == u'/' && bodyAt(units, size, at + 2))
        return {at, true};
    return bodyAt(units, size, at + 1) ? TBodyTag{at, false} : TBodyTag{};
}

// Places whose bits are set in `lanes` (two bits a unit) looked at in turn;
// `at` is the first place of the block. At -1 when none holds a tag.
TBodyTag firstBodyTagOf(const char16_t* units, qsizetype size, qsizetype at, quint64 lanes)
{
    while (lanes != 0) {
        const int lane = int(qCountTrailingZeroBits(lanes)) / 2;
        const TBodyTag tag = bodyTagAt(units, size, at + lane);
        if (tag.At >= 0)
            return tag;
        lanes &= ~(quint64(3) << (2 * lane)); // both bits of the unit
    }
    return {};
}

#if defined(__SSE2__)
// Most tags start with neither "<b" nor "</b": a block of places is ruled
// out at once, by the unit there and the two after it. Eight places a
// block here; `at` is moved past the blocks looked at.
TBodyTag nextBodyTagSse2(const char16_t* units, qsizetype size, qsizetype& at)
{
    const __m128i open = _mm_set1_epi16('<');
    const __m128i slash = _mm_set1_epi16('/');
    const __m128i lowerB = _mm_set1_epi16('b');
    const __m128i caseBit = _mm_set1_epi16(0x20);
    const auto load = [&](qsizetype i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i)); };
    for (; at + 10 <= size; at += 8) {
        const __m128i first = _mm_cmpeq_epi16(load(at), open);
        const __m128i second = load(at + 1);
        const __m128i bSecond = _mm_cmpeq_epi16(_mm_or_si128(second, caseBit), lowerB);
        const __m128i bThird = _mm_cmpeq_epi16(_mm_or_si128(load(at + 2), caseBit), lowerB);
        const __m128i endTag = _mm_and_si128(_mm_cmpeq_epi16(second, slash), bThird);
        const int lanes = _mm_movemask_epi8(_mm_and_si128(first, _mm_or_si128(bSecond, endTag)));
        if (lanes != 0) {
            const TBodyTag tag = firstBodyTagOf(units, size, at, quint64(uint(lanes)));
            if (tag.At >= 0)
                return tag;
        }
    }
    return {};
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// The same, sixteen places a block, on processors that have AVX2.
__attribute__((target("avx2"))) TBodyTag nextBodyTagAvx2(const char16_t* units, qsizetype size, qsizetype& at)
{
    const __m256i open = _mm256_set1_epi16('<');
    const __m256i slash = _mm256_set1_epi16('/');
    const __m256i lowerB = _mm256_set1_epi16('b');
    const __m256i caseBit = _mm256_set1_epi16(0x20);
    // (No lambda for the loads: it would not be compiled for AVX2.)
    for (; at + 18 <= size; at += 16) {
        const __m256i* block = reinterpret_cast<const __m256i*>(units + at);
        const __m256i first = _mm256_cmpeq_epi16(_mm256_loadu_si256(block), open);
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + at + 1));
        const __m256i bSecond = _mm256_cmpeq_epi16(_mm256_or_si256(second, caseBit), lowerB);
        const __m256i third = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + at + 2));
        const __m256i bThird = _mm256_cmpeq_epi16(_mm256_or_si256(third, caseBit), lowerB);
        const __m256i endTag = _mm256_and_si256(_mm256_cmpeq_epi16(second, slash), bThird);
        const uint lanes = uint(_mm256_movemask_epi8(_mm256_and_si256(first, _mm256_or_si256(bSecond, endTag))));
        if (lanes != 0) {
            const TBodyTag tag = firstBodyTagOf(units, size, at, lanes);
            if (tag.At >= 0)
                return tag;
        }
    }
    return {};
}
#endif

TBodyTag NextBodyTag(QStringView page, qsizetype from)
{
    const char16_t* units = page.utf16();
    const qsizetype size = page.size();
    qsizetype at = std::max<qsizetype>(from, 0);
    TBodyTag tag;
#if defined(__x86_64__) && defined(__GNUC__)
    if (ProcessorHasAvx2() && (tag = nextBodyTagAvx2(units, size, at)).At >= 0)
        return tag;
#endif
#if defined(__SSE2__)
    if ((tag = nextBodyTagSse2(units, size, at)).At >= 0)
        return tag;
#endif
    for (; at < size; ++at) {
        if ((tag = bodyTagAt(units, size, at)).At >= 0)
            return tag;
    }
    return {};
}

} // namespace

QString GetTitle(const QString& html)
{
    const QString page = FoldMarkers(html, {TitleStart, TitleEnd});
    const qsizetype start = page.indexOf(TitleStart);
    const qsizetype end = page.indexOf(TitleEnd);
    if (start < 0 || end < start + TitleStart.size())
        return QString();
    return DecodeEntities(withoutLineBreaks(page.mid(start + TitleStart.size(), end - start - TitleStart.size())));
}

QString SetTitle(const QString& html, const QString& title)
{
    const QString page = FoldMarkers(html, {TitleStart, TitleEnd});
    const qsizetype start = page.indexOf(TitleStart);
    const qsizetype end = page.indexOf(TitleEnd);
    if (start >= 0 && end >= start + TitleStart.size())
        return page.left(start + TitleStart.size()) + title + page.mid(end);
    return ReplaceNoCase(page, QStringLiteral("<head>"),
                         QStringLiteral("<head>\r\n<title>") + EncodeEntities(title) + QStringLiteral("</title>\r\n"));
}

QString GetBody(const QString& html)
{
    // As between() on the folded page, without folding the page: the body
    // holds no "</body", and any "<body" in it is folded afterwards. An end
    // tag before the start tag's ">" leaves no body.
    const QStringView page(html);
    TBodyTag tag = NextBodyTag(page, 0);
    if (tag.At < 0 || tag.End)
        return QString();
    const qsizetype tagEnd = html.indexOf(u'>', tag.At);
    if (tagEnd < 0)
        return QString();
    bool nested = false;
    for (tag = NextBodyTag(page, tag.At + 1); tag.At >= 0 && !tag.End; tag = NextBodyTag(page, tag.At + 1))
        nested = nested || tag.At > tagEnd;
    if (tag.At < tagEnd)
        return QString();
    const QString body = html.mid(tagEnd + 1, tag.At - tagEnd - 1);
    return nested ? FoldMarker(body, QStringLiteral("<body")) : body;
}

QString GetBodyTag(const QString& html)
{
    const QString page = FoldMarker(html, QStringLiteral("<body"));
    const qsizetype start = page.indexOf(u"<body");
    if (start < 0)
        return QString();
    const qsizetype end = page.indexOf(u'>', start);
    if (end < 0)
        return QString();
    return page.mid(start, end - start + 1);
}

QString InsertAfterBodyTag(const QString& html, const QString& text)
{
    const QString page = FoldMarker(html, QStringLiteral("<body"));
    const qsizetype start = page.indexOf(u"<body");
    const qsizetype end = start < 0 ? -1 : page.indexOf(u'>', start);
    // A page without a body start tag keeps its content; the insertion is lost
    // rather than the page.
    if (end < 0)
        return page;
    QString result = page;
    result.insert(end + 1, text);
    return result;
}

QString GetHead(const QString& html)
{
    const QString page = FoldMarkers(html, {u"<head", u"</head"});
    return between(page, QStringLiteral("<head"), QStringLiteral("</head"));
}

QString GetH1Title(const QString& html)
{
    const QString page = FoldMarkers(html, {u"<h1", u"</h1"});
    const QString text = between(page, QStringLiteral("<h1"), QStringLiteral("</h1"));
    const QString title = DecodeEntities(withoutLineBreaks(TrimBlanks(text)));
    return title.isEmpty() ? QStringLiteral("No title") : title;
}

QString GetCharset(const QString& html)
{
    // Only the marker and its value are lowered: pages run to megabytes.
    const qsizetype marker = IndexOfNoCase(html, CharsetMarker);
    if (marker < 0)
        return QString();
    qsizetype start = marker + CharsetMarker.size();
    if (start < html.size() && (html.at(start) == u'"' || html.at(start) == u'\''))
        ++start;
    qsizetype end = start;
    while (end < html.size() && !isCharsetTerminator(html.at(end)))
        ++end;
    return ToLowerSameLength(html.mid(start, end - start));
}

QString SetCharset(const QString& html, const QString& charset)
{
    const QString page = FoldMarker(html, CharsetMarker);
    const auto [start, end] = charsetValueSpan(page);
    if (start >= 0)
        return page.left(start) + charset + page.mid(end);
    return ReplaceNoCase(page, QStringLiteral("<head>"),
                         QStringLiteral("<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=")
                             + charset + QStringLiteral("\">"));
}

QString FindTag(const QString& html, const QString& name)
{
    const QString lower = ToLowerSameLength(html);
    const QString pattern = u'<' + ToLowerSameLength(name);
    const qsizetype start = lower.indexOf(pattern);
    if (start < 0)
        return QString();
    const qsizetype end = lower.indexOf(u'>', start + pattern.size());
    if (end < 0)
        return QString();
    return html.mid(start, end - start + 1);
}

QString GetAttribute(const QString& tagText, const QString& name)
{
    bool readingName = false;
    bool inValue = false;
    bool quoted = false;
    bool skipNext = false;
    QChar quote;
    QString current;
    QString value;

    const auto matches = [&] { return current.compare(name, Qt::CaseInsensitive) == 0; };
    const auto clear = [&] {
        inValue = false;
        quoted = false;
        current.clear();
        value.clear();
    };

    const qsizetype size = tagText.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = tagText.at(i);
        if (c == u'>' && inValue && matches())
            return value;
        if (skipNext) {
            skipNext = false;
            continue;
        }
        if (inValue) {
            if (quoted) {
                if (c == quote) {
                    if (matches())
                        return value;
                    clear();
                    readingName = false;  // the next name starts after whitespace
                } else {
                    value.append(c);
                }
            } else if (IsHtmlSpace(c)) {
                if (matches())
                    return value;
                clear();
                readingName = true;
            } else {
                value.append(c);
            }
        } else if (IsHtmlSpace(c)) {
            current.clear();
            value.clear();
            readingName = true;
        } else if (readingName) {
            if (c == u'=') {
                inValue = true;
                if (i + 1 < size && (tagText.at(i + 1) == u'"' || tagText.at(i + 1) == u'\'')) {
                    quoted = true;
                    quote = tagText.at(i + 1);
                    skipNext = true;
                }
            } else {
                current.append(c);
            }
        }
    }
    return QString();
}

QString GetBookmarkNames(const QString& html)
{
    const QString lower = ToLowerSameLength(html);
    QStringList names;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = lower.indexOf(u"<a ", from);
        if (start < 0)
            break;
        // An anchor tag is at least "<a x=y>"; a ">" closer than that is not its end.
        const qsizetype end = lower.indexOf(u'>', start + 5);
        if (end < 0)
            break;
        const QString tag = html.mid(start, end - start + 1);
        if (GetAttribute(tag, QStringLiteral("href")).isEmpty()) {
            const QString name = GetAttribute(tag, QStringLiteral("name"));
            if (!name.isEmpty())
                names.append(name);
        }
        from = end + 1;
    }
    return names.join(QStringLiteral("\r\n"));
}

namespace {

// The open tags of a head: few, so the nearest of a name is found by a
// search down from the top, without a copy of any name.
class TShallowTagStack {
public:
    static constexpr qsizetype Limit = 64;

    bool Full() const { return m_entries.size() == Limit; }
    void Push(QStringView name, qsizetype value) { m_entries.append({name, value}); }
    qsizetype FindNearest(QStringView name) const
    {
        for (qsizetype i = m_entries.size() - 1; i >= 0; --i)
            if (EqualsLowered(m_entries[i].Name, name))
                return i;
        return -1;
    }
    bool IsStyleAt(qsizetype index) const { return EqualsLowered(m_entries[index].Name, u"style"); }
    qsizetype ValueAt(qsizetype index) const { return m_entries[index].Value; }
    void PopTo(qsizetype index) { m_entries.resize(index); }

private:
    struct Entry {
        QStringView Name;
        qsizetype Value;
    };
    QVarLengthArray<Entry, Limit> m_entries;
};

// The same over the indexed stack, for heads nested deeper than that.
class TDeepTagStack {
public:
    bool Full() const { return false; }
    void Push(QStringView name, qsizetype value) { m_stack.Push(name.toString(), value); }
    qsizetype FindNearest(QStringView name) const { return m_stack.FindNearest(name.toString()); }
    bool IsStyleAt(qsizetype index) const { return m_stack.NameAt(index) == u"style"; }
    qsizetype ValueAt(qsizetype index) const { return m_stack.ValueAt(index); }
    void PopTo(qsizetype index) { m_stack.PopTo(index); }

private:
    TTagNameStack m_stack;
};

// False when `open` filled up before the body.
template <typename Stack>
bool extractHeadStyles(const QString& html, Stack& open, QString& result)
{
    const qsizetype size = html.size();
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = html.indexOf(u'<', from);
        if (start < 0)
            break;
        qsizetype end = start + 1;
        while (end < size) {
            const char16_t u = html.at(end).unicode();
            if (u == u' ' || u == u'>' || u == u'\r' || u == u'\n')
                break;
            ++end;
        }
        const QStringView name = QStringView(html).mid(start + 1, end - start - 1);
        if (name.startsWith(u'/')) {
            const qsizetype index = open.FindNearest(name.mid(1));
            if (index >= 0) {
                const bool isStyle = open.IsStyleAt(index);
                const qsizetype styleStart = open.ValueAt(index);
                open.PopTo(index);
                if (isStyle) {
                    const qsizetype stop = end < size ? end + 1 : size;
                    result.append(QStringView(html).mid(styleStart, stop - styleStart));
                    result.append(u"\r\n");
                }
            }
        } else {
            // Only "b", "o", "d" and "y" fold to those letters.
            if (name.size() == 4 && (name[0].unicode() | 0x20) == u'b' && (name[1].unicode() | 0x20) == u'o'
                && (name[2].unicode() | 0x20) == u'd' && (name[3].unicode() | 0x20) == u'y')
                break;
            if (open.Full())
                return false;
            open.Push(name, start); // value: position of the tag's "<"
        }
        from = end;
    }
    return true;
}

} // namespace

QString ExtractHeadStyles(const QString& html)
{
    QString result;
    TShallowTagStack shallow;
    if (extractHeadStyles(html, shallow, result))
        return result;
    // Many unclosed tags: the indexed stack keeps the scan linear.
    result.clear();
    TDeepTagStack deep;
    extractHeadStyles(html, deep, result);
    return result;
}
