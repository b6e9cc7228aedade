/*
 * Supplies the HTML helpers the import uses to scan pages: classifying tag names, case-blind ASCII
 * search, whitespace handling, reading one tag and splitting a page at its body. Tag names are
 * packed into 64-bit keys and looked up in one static open-addressed table, built on first use,
 * that holds a bit per class. A name that cannot be packed belongs to no class. SplitAtBody
 * combines ReadTag with the case-blind searches to find the body start tag and its end tags.
 */
#include "HtmlScanning.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Names are stored as given, so lookups must match case; IsPageExtension upper-cases its argument
// first.
QSet<QString> NameSet(const char* const* names, int count)
{
    QSet<QString> set;
    for (int i = 0; i < count; ++i)
        set.insert(QString::fromLatin1(names[i]));
    return set;
}

template <int N>
QSet<QString> NameSet(const char* const (&names)[N])
{
    return NameSet(names, N);
}

// Every name here gets both the boundary bit and the element bit; the table constructor then
// clears the element bit of P and BR.
const char* const BlockBoundaryNames[] = {
    "ADDRESS", "BLOCKQUOTE", "CENTER", "DIR", "DIV", "DL", "FIELDSET", "FORM", "H1", "H2", "H3", "H4",
    "H5", "H6", "HR", "ISINDEX", "MENU", "NOFRAMES", "NOSCRIPT", "OL", "P", "PRE", "TABLE", "UL",
    "DD", "DT", "FRAMESET", "LI", "TBODY", "TD", "TFOOT", "TH", "THEAD", "TR", "BR"};
const char* const NonDocumentNames[] = {
    "COMMENT", "EMBED", "FRAMESET", "HEAD", "IFRAME", "LABEL", "LEGEND", "MAP",
    "NOFRAMES", "NOSCRIPT", "OBJECT", "SCRIPT", "SELECT", "STYLE", "TEXTAREA", "TITLE"};
const char* const EmptyNames[] = {
    "APPLET", "AREA", "BASE", "BASEFONT", "BGSOUND", "BR", "BUTTON", "COL", "COLGROUP", "FRAME",
    "HR", "IMG", "INPUT", "ISINDEX", "LI", "LINK", "META", "OPTION", "PARAM", "WBR"};
const char* const UrlAttributeNames[] = {"HREF", "SRC", "BACKGROUND"};
const char* const PageExtensionNames[] = {".HTML", ".HTM", ".SHTML", ".SHT"};

// A tag name folded into a number: up to ten letters and digits, six bits
// each, without regard to case; 0 for any other name, which is in no set.
constexpr int PackedLength = 10;
constexpr int PackedBits = 6;

// For example, "BR" packs to 12 << 6 | 28 = 796, the same as "br", and "P" packs to 26. Codes
// start at 1, so a non-empty name never packs to 0, the empty-slot mark.
quint64 Packed(QStringView name)
{
    if (name.isEmpty() || name.size() > PackedLength)
        return 0;
    quint64 key = 0;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        int code = 0;
        if (u >= u'0' && u <= u'9')
            code = 1 + (u - u'0');
        else if (u >= u'a' && u <= u'z')
            code = 11 + (u - u'a');
        else if (u >= u'A' && u <= u'Z')
            code = 11 + (u - u'A');
        else
            return 0;
        // Ten codes of six bits use 60 of the 64 bits, so the key never overflows.
        key = key << PackedBits | quint64(code);
    }
    return key;
}

// The sets by packed name: a small open-addressed table, since every tag
// of every page is looked up.
class TTagClassTable {
public:
    TTagClassTable()
    {
        const auto add = [&](const char* const* names, int count, int flag) {
            for (int i = 0; i < count; ++i)
                Slot(Packed(QString::fromLatin1(names[i]))).Classes |= flag;
        };
        add(BlockBoundaryNames, int(std::size(BlockBoundaryNames)), TagBlockBoundary | TagBlockElement);
        add(NonDocumentNames, int(std::size(NonDocumentNames)), TagNonDocument);
        add(EmptyNames, int(std::size(EmptyNames)), TagEmpty);
        add(UrlAttributeNames, int(std::size(UrlAttributeNames)), TagUrlAttribute);
        // P and BR end runs of text but are not block elements.
        Slot(Packed(u"P")).Classes &= ~TagBlockElement;
        Slot(Packed(u"BR")).Classes &= ~TagBlockElement;
    }

    int Classes(quint64 key) const
    {
        // Linear probing walks on from the start slot until it finds the key or an empty slot.
        for (size_t at = Start(key);; at = (at + 1) % Size) {
            if (m_slots[at].Key == key)
                return m_slots[at].Classes;
            if (m_slots[at].Key == 0)
                return 0;
        }
    }

private:
    static constexpr size_t Size = 256;
    static constexpr int SizeBits = 8;
    struct TSlot {
        quint64 Key = 0;
        int Classes = 0;
    };

    // Multiplies by a fixed odd constant and keeps the top eight bits, which gives a start slot
    // from 0 to 255.
    static size_t Start(quint64 key) { return size_t((key * 0x9E3779B97F4A7C15ULL) >> (64 - SizeBits)); }

    TSlot& Slot(quint64 key)
    {
        size_t at = Start(key);
        // Insertion probes the same way as lookup, so a key already present is found and reused.
        while (m_slots[at].Key != 0 && m_slots[at].Key != key)
            at = (at + 1) % Size;
        m_slots[at].Key = key;
        return m_slots[at];
    }

    std::array<TSlot, Size> m_slots{};
};

const TTagClassTable& TagClassTable()
{
    // Built once on first use; C++ initialises a function-local static only once, even with
    // concurrent callers.
    static const TTagClassTable table;
    return table;
}

bool InSet(int flag, QStringView name)
{
    const quint64 key = Packed(name);
    // Names that cannot be packed, such as '/a' or '!--', belong to no set.
    return key != 0 && (TagClassTable().Classes(key) & flag) != 0;
}

bool IsTagNameEnd(QChar c) { return c == QLatin1Char('>') || IsScanWhitespace(c); }

} // namespace

int TagClasses(QStringView name)
{
    const quint64 key = Packed(name);
    return key == 0 ? 0 : TagClassTable().Classes(key);
}

bool IsBlockBoundaryTag(const QString& name) { return InSet(TagBlockBoundary, name); }
bool IsBlockElementTag(const QString& name) { return InSet(TagBlockElement, name); }
bool IsNonDocumentTag(const QString& name) { return InSet(TagNonDocument, name); }
bool IsEmptyTag(const QString& name) { return InSet(TagEmpty, name); }
bool IsUrlAttribute(const QString& name) { return InSet(TagUrlAttribute, name); }
bool IsPageExtension(const QString& extension)
{
    static const QSet<QString> set = NameSet(PageExtensionNames);
    // The extension must include its dot: '.htm' matches, 'htm' does not.
    return set.contains(extension.toUpper());
}

namespace {

char16_t LowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

bool MatchesAsciiNoCase(const char16_t* data, QLatin1StringView needle)
{
    for (qsizetype k = 0; k < needle.size(); ++k) {
        // Only A–Z are folded on both sides, so all other characters must match exactly.
        if (LowerAscii(data[k]) != LowerAscii(char16_t(uchar(needle[k].toLatin1()))))
            return false;
    }
    return true;
}

// Below this length a plain walk beats preparing the search.
constexpr qsizetype ShortText = 96;

} // namespace

qsizetype IndexOfAsciiNoCase(QStringView text, QLatin1StringView needle, qsizetype from)
{
    const qsizetype m = needle.size();
    from = std::max<qsizetype>(from, 0);
    // An empty needle matches at from, or fails when from is past the end.
    if (m == 0)
        return from <= text.size() ? from : -1;
    const char16_t* data = text.utf16();
    const qsizetype last = text.size() - m;
    // When fewer than ShortText characters remain, a plain scan compares the first character
    // before comparing the whole needle.
    if (text.size() - from < ShortText) {
        const char16_t first = LowerAscii(char16_t(uchar(needle[0].toLatin1())));
        for (qsizetype at = from; at <= last; ++at) {
            if (LowerAscii(data[at]) == first && MatchesAsciiNoCase(data + at, needle))
                return at;
        }
        return -1;
    }
    // The needle's rarest character (the marks of tags and styles first,
    // then by English letter frequency; others are rarer still) is looked
    // for with the library's fast search, in both cases.
    static const QLatin1StringView Common("<>=\" /-:;.etaoinshrdlcumwfgypbvkjxqz");
    qsizetype anchor = 0;
    qsizetype rarest = -1;
    for (qsizetype k = 0; k < m; ++k) {
        const qsizetype rank = Common.indexOf(QLatin1Char(char(LowerAscii(char16_t(uchar(needle[k].toLatin1()))))));
        // Characters missing from the list score highest, as the rarest. For "</body" the scores
        // are 0, 5, 29, 13, 19 and 27, so 'b' at offset 2 becomes the anchor; the first rarest
        // character wins ties.
        const qsizetype score = rank < 0 ? Common.size() : rank;
        if (score > rarest) {
            rarest = score;
            anchor = k;
        }
    }
    const char16_t low = LowerAscii(char16_t(uchar(needle[anchor].toLatin1())));
    const char16_t high = low >= u'a' && low <= u'z' ? char16_t(low - 32) : low;
    // Starting the search at from + anchor keeps every candidate start at or after from.
    qsizetype nextLow = text.indexOf(QChar(low), from + anchor);
    qsizetype nextHigh = low == high ? -1 : text.indexOf(QChar(high), from + anchor);
    // The two cases are followed together, so the first match is found.
    while (nextLow >= 0 || nextHigh >= 0) {
        const bool takeLow = nextHigh < 0 || (nextLow >= 0 && nextLow < nextHigh);
        const qsizetype at = takeLow ? nextLow : nextHigh;
        const qsizetype start = at - anchor;
        // Hits come in rising order, so once a start leaves no room for the needle, no later one
        // can.
        if (start > last)
            return -1;
        if (MatchesAsciiNoCase(data + start, needle))
            return start;
        if (takeLow)
            nextLow = text.indexOf(QChar(low), at + 1);
        else
            nextHigh = text.indexOf(QChar(high), at + 1);
    }
    return -1;
}

qsizetype LastIndexOfAsciiNoCase(QStringView text, QLatin1StringView needle)
{
    const qsizetype m = needle.size();
    // An empty needle matches at the end.
    if (m == 0)
        return text.size();
    const char16_t* data = text.utf16();
    const char16_t first = LowerAscii(char16_t(uchar(needle[0].toLatin1())));
    const char16_t upper = first >= u'a' && first <= u'z' ? char16_t(first - 32) : first;
    for (qsizetype at = text.size() - m; at >= 0; --at) {
        // first is lower case and upper is its capital, so both cases of the first character are
        // tried before the full comparison.
        if ((data[at] == first || data[at] == upper) && MatchesAsciiNoCase(data + at, needle))
            return at;
    }
    return -1;
}

bool ContainsAsciiNoCase(QStringView text, QLatin1StringView needle)
{
    return IndexOfAsciiNoCase(text, needle) >= 0;
}

bool IsScanWhitespace(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char(' ');
}

QString CollapseWhitespace(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool pendingSpace = false;
    for (const QChar c : text) {
        if (IsScanWhitespace(c)) {
            // Leading whitespace is dropped because the result is still empty, and trailing
            // whitespace is never written because the space is only added before the next
            // character. For example, '  a \n b ' gives 'a b'.
            pendingSpace = !result.isEmpty();
            continue;
        }
        if (pendingSpace)
            result += QLatin1Char(' ');
        pendingSpace = false;
        result += c;
    }
    return result;
}

QString TrimWhitespace(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    // Only tab, newline, carriage return and space are trimmed.
    while (from < to && IsScanWhitespace(text[from]))
        ++from;
    while (to > from && IsScanWhitespace(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

TTagRead ReadTag(const QString& html, qsizetype at)
{
    TTagRead tag;
    // Every whitespace ends a name: "<br\n/>" is a br.
    qsizetype nameEnd = at + 1;
    // The name stops at '>' or whitespace; the tag itself runs to the next '>', or to the end of
    // the page when there is none.
    while (nameEnd < html.size() && !IsTagNameEnd(html[nameEnd]))
        ++nameEnd;
    const qsizetype close = html.indexOf(QLatin1Char('>'), at + 1);
    tag.Next = close < 0 ? html.size() : close + 1;
    tag.Text = html.mid(at, tag.Next - at);
    QString name = html.mid(at + 1, std::min(nameEnd, tag.Next) - at - 1);
    // A self-closing slash is dropped and a leading one marks an end tag: '<br/>' gives 'br', and
    // '</P>' gives 'P' with End set.
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    if (name.startsWith(QLatin1Char('/'))) {
        tag.End = true;
        name.remove(0, 1);
    }
    tag.Name = name;
    // Empty names, as in '<>', '</>' or '< p>', leave the tag invalid.
    tag.Valid = !name.isEmpty();
    return tag;
}

TBodyParts SplitAtBody(QString html)
{
    TBodyParts parts;
    qsizetype bodyStart = -1;
    // Each '<' is read as a tag until the first body start tag; end tags are skipped.
    for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0; at = html.indexOf(QLatin1Char('<'), at + 1)) {
        const TTagRead tag = ReadTag(html, at);
        if (!tag.End && tag.Name.compare(QLatin1String("body"), Qt::CaseInsensitive) == 0) {
            bodyStart = tag.Next;
            break;
        }
    }
    if (bodyStart < 0) {
        // With no body tag, the whole page is the body.
        parts.Body = std::move(html);
        return parts;
    }
    parts.Before = html.left(bodyStart);
    static const QLatin1StringView BodyEnd("</body");
    const qsizetype last = LastIndexOfAsciiNoCase(html, BodyEnd);
    // The body stops at its first end tag.
    const qsizetype inner = IndexOfAsciiNoCase(html, BodyEnd, bodyStart);
    // After starts at the last '</body', but only when that lies past the body start.
    if (last >= bodyStart)
        parts.After = html.mid(last);
    const qsizetype bodyEnd = inner >= 0 ? inner : html.size();
    // The body keeps the page's own buffer when nothing else holds it.
    html.truncate(bodyEnd);
    html.remove(0, bodyStart);
    parts.Body = std::move(html);
    return parts;
}
