#include "THTMLRefer.h"

#include "PageFiles.h"
#include "Paths.h"
#include "TExtensionList.h"
#include "TextSearch.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

bool isOneOf(QChar c, QStringView set)
{
    return set.contains(c);
}

// "http:", "mailto:", "C:": a reference that names no file of the project.
bool hasSchemeOrDrive(QStringView text)
{
    return text.startsWith(u':') || UrlSchemeLength(text) > 0;
}

bool isRelativeReference(QStringView text)
{
    return !text.isEmpty() && !IsAbsolutePath(text.toString()) && !hasSchemeOrDrive(text);
}

// The characters the file collector tells apart, one bit each.
enum CharacterClass : unsigned char {
    ExtensionEnd = 1,   // TAB LF CR space " # ' ) > ?
    Opener = 2,         // TAB LF CR " ' ( < =
    Refused = 4,        // # * : ? |
};

struct CharacterClasses {
    unsigned char of[128] = {};
    constexpr CharacterClasses()
    {
        for (char c : {'\t', '\n', '\r', ' ', '"', '#', '\'', ')', '>', '?'})
            of[int(c)] |= ExtensionEnd;
        for (char c : {'\t', '\n', '\r', '"', '\'', '(', '<', '='})
            of[int(c)] |= Opener;
        for (char c : {'#', '*', ':', '?', '|'})
            of[int(c)] |= Refused;
    }
};

constexpr CharacterClasses Classes;

unsigned char classOf(QChar c)
{
    return c.unicode() < 128 ? Classes.of[c.unicode()] : 0;
}

} // namespace

qsizetype UrlSchemeLength(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 1 || !text[0].isLetter() || text[0].unicode() > 127)
        return 0;
    for (qsizetype i = 1; i < colon; ++i) {
        const char16_t u = text[i].unicode();
        const bool schemeCharacter = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
            || u == u'+' || u == u'.' || u == u'-';
        if (!schemeCharacter)
            return 0;
    }
    return colon;
}

bool IsOutsideAddress(QStringView url)
{
    return UrlSchemeLength(url) > 1;
}

QString NormalizeRefPath(const QString& path)
{
    // NormalizePath already keeps the leading "\\" of a network path.
    return NormalizePath(path);
}

THTMLRefer::THTMLRefer(const TExtensionList& extensions)
    : m_extensions(extensions)
{
}

QString THTMLRefer::ExistingFile(const QString& path)
{
    const auto known = m_existing.constFind(path);
    if (known != m_existing.cend())
        return *known;
    QString file;
    if (QFileInfo(path).isFile()) {
        file = path;
    } else {
        const QString matched = MatchFileCase(path);
        if (matched != path && QFileInfo(matched).isFile()) {
            file = matched;
            m_matchedWithoutCase = true;
        }
    }
    m_existing.insert(path, file);
    return file;
}

// Pages of one folder name the same few files over and over.
QString THTMLRefer::normalized(const QString& path)
{
    const auto known = m_normalized.constFind(path);
    if (known != m_normalized.cend())
        return *known;
    const QString result = NormalizeRefPath(path);
    m_normalized.insert(path, result);
    return result;
}

void THTMLRefer::GetFiles(const QString& FileName, QStringList& List)
{
    GetFiles(FileName, ReadTextFile(FileName), List);
}

void THTMLRefer::GetFiles(const QString& FileName, const QString& Text, QStringList& List)
{
    Source = Text;
    Source2 = Text;
    Path = WithTrailingSeparator(QFileInfo(FileName).absolutePath());
    QStringList found{FileName};
    ExtractFiles(found);
    // "sub/../a.gif" and "A.GIF" may both name a.gif.
    QSet<QString> files;
    for (const QString& path : std::as_const(found)) {
        const QString file = ExistingFile(path);
        if (!file.isEmpty() && !files.contains(file)) {
            files.insert(file);
            List.append(file);
        }
    }
}

// One pass over the text. Each time an extension closes, the reference
// would begin right after the nearest opener to its left, so the positions
// of the last opener of each kind and of the last refused character are
// kept as the scan goes: no scanning back, however long the text.
void THTMLRefer::ExtractFiles(QStringList& List)
{
    const QString& text = Source2;
    const qsizetype size = text.size();
    qsizetype extensionStart = -1;
    qsizetype lastQuote = -1;
    qsizetype lastApostrophe = -1;
    qsizetype lastParenthesis = -1;
    qsizetype lastOpener = -1;
    qsizetype lastRefused = -1;
    QStringList collected;
    QSet<QString> seen;

    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        const unsigned char kind = classOf(c);
        if (c == u'.') {
            extensionStart = i;
        } else if (extensionStart >= 0 && (kind & ExtensionEnd)) {
            if (m_extensions.Contains(QStringView(text).mid(extensionStart, i - extensionStart))) {
                // A closing quote or parenthesis needs its own opener; any
                // other end takes the reference from the last opener of any kind.
                const qsizetype opener = c == u'"' ? lastQuote
                    : c == u'\'' ? lastApostrophe
                    : c == u')' ? lastParenthesis
                    : lastOpener;
                if (opener >= 0 && lastRefused < opener) {
                    const QString reference = TrimBlanks(QStringView(text).mid(opener + 1, i - opener - 1));
                    if (isRelativeReference(reference)) {
                        const QString path = Path + reference;
                        if (!seen.contains(path)) {
                            seen.insert(path);
                            collected.append(path);
                        }
                    }
                }
            }
            extensionStart = -1;
        }

        if (kind & Opener) {
            lastOpener = i;
            if (c == u'"')
                lastQuote = i;
            else if (c == u'\'')
                lastApostrophe = i;
            else if (c == u'(')
                lastParenthesis = i;
        }
        if (kind & Refused)
            lastRefused = i;
    }
    for (QString& path : collected)
        path = normalized(path);
    std::sort(collected.begin(), collected.end(), [](const QString& a, const QString& b) {
        // Qt's comparison without case, ASCII compared here: the first
        // difference decides, unless a unit beyond ASCII comes before it.
        const qsizetype common = std::min(a.size(), b.size());
        for (qsizetype i = 0; i < common; ++i) {
            char16_t x = a[i].unicode();
            char16_t y = b[i].unicode();
            if (x >= 0x80 || y >= 0x80)
                return a.compare(b, Qt::CaseInsensitive) < 0;
            x = x >= u'A' && x <= u'Z' ? char16_t(x + 32) : x;
            y = y >= u'A' && y <= u'Z' ? char16_t(y + 32) : y;
            if (x != y)
                return x < y;
        }
        return a.size() < b.size();
    });
    List.append(collected);
}

void THTMLRefer::GetTemplate(const QString& Str, const QString& Basepath, QStringList& Temp)
{
    Source = Str;
    Path = WithTrailingSeparator(Basepath);
    LS = ToLowerSameLength(Str);
    ExtractReferences();

    Temp.clear();
    qsizetype copied = 0;
    for (const TPosition& position : Positions) {
        // Overlapping finds (only in odd text) would repeat characters.
        if (position.Start < copied)
            continue;
        Temp.append(Source.mid(copied, position.Start - copied));
        Temp.append(Source.mid(position.Start, position.End - position.Start));
        copied = position.End;
    }
    Temp.append(Source.mid(copied));
}

QString THTMLRefer::WithFileNames(const QString& Str, const QString& Basepath)
{
    QStringList pieces;
    GetTemplate(Str, Basepath, pieces);
    if (pieces.size() == 1)
        return Str;
    QString result;
    result.reserve(Str.size() + 16);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i % 2 == 0) {
            result += pieces[i];
            continue;
        }
        const QString path = normalized(Path + pieces[i]);
        const QString file = ExistingFile(path);
        result += file.isEmpty() || file == path ? pieces[i] : RelativeUrl(Path, file);
    }
    return result;
}

// A reference is the extension's name back to its delimiter: the character
// after the extension says which delimiters may enclose it; the scan back
// stops at the end of the previous find, at a tag bracket or at a line break.
// Every reference ending in the extension whose occurrence in LS runs from
// `p` to `end`; `low` is where the search for this extension resumed (the
// end of its previous occurrence), which the opener must not lie before.
bool THTMLRefer::ReferenceAt(qsizetype p, qsizetype end, qsizetype low, TPosition& position)
{
    const qsizetype size = LS.size();
    const QChar after = end < size ? LS[end] : QChar();
    QStringView stops;
    QStringView accepts;
    if (after == u'"') {
        stops = u"\"<>\n\r";
        accepts = u"\"";
    } else if (isOneOf(after, u"> #?")) {
        stops = u"=<>'\"\n\r";
        accepts = u"=\"'";
    } else if (after == u'\'') {
        stops = u"'<>\"\n\r";
        accepts = u"'";
    } else if (after == u')') {
        stops = u"(<>\"\n\r";
        accepts = u"(";
    }
    if (stops.isEmpty())
        return false;
    qsizetype k = p - 1;
    while (k >= low && !isOneOf(LS[k], stops))
        --k;
    if (k < low || !isOneOf(LS[k], accepts))
        return false;
    const QStringView candidate = QStringView(Source).mid(k + 1, end - k - 1);
    if (!isRelativeReference(candidate) || ExistingFile(normalized(Path + candidate.toString())).isEmpty())
        return false;
    position = {int(k + 1), int(end)};
    return true;
}

// As if each extension were searched for on its own, one after the other
// (every occurrence, not overlapping its previous one), and the finds then
// sorted by start, stably: but in one pass over the dots of the text.
void THTMLRefer::ExtractReferences()
{
    struct TFound {
        TPosition Position;
        qsizetype Extension; // the order of the searches
        qsizetype At;
    };
    std::vector<TFound> found;
    const QStringList& extensions = m_extensions.Items();
    std::vector<qsizetype> low(size_t(extensions.size()), 0);
    const auto take = [&](qsizetype n, qsizetype p) {
        const qsizetype end = p + extensions[n].size();
        TPosition position{};
        if (ReferenceAt(p, end, low[size_t(n)], position))
            found.push_back({position, n, p});
        low[size_t(n)] = end;
    };
    bool undotted = false;
    for (qsizetype at = LS.indexOf(u'.'); at >= 0; at = LS.indexOf(u'.', at + 1)) {
        const QStringView rest = QStringView(LS).mid(at);
        for (qsizetype n = 0; n < extensions.size(); ++n) {
            const QString& e = extensions[n];
            if (e.isEmpty() || e.front() != u'.') {
                undotted = undotted || !e.isEmpty();
                continue;
            }
            // The unit after the dot rules out nearly every extension.
            if (at >= low[size_t(n)] && rest.size() >= e.size() && (e.size() < 2 || rest[1] == e[1])
                && rest.first(e.size()) == QStringView(e))
                take(n, at);
        }
    }
    for (qsizetype n = 0; undotted && n < extensions.size(); ++n) {
        const QString& e = extensions[n];
        if (e.isEmpty() || e.front() == u'.')
            continue;
        for (qsizetype p = LS.indexOf(e); p >= 0; p = LS.indexOf(e, low[size_t(n)]))
            take(n, p);
    }
    std::sort(found.begin(), found.end(), [](const TFound& a, const TFound& b) {
        if (a.Position.Start != b.Position.Start)
            return a.Position.Start < b.Position.Start;
        return a.Extension != b.Extension ? a.Extension < b.Extension : a.At < b.At;
    });
    Positions.clear();
    Positions.reserve(found.size());
    for (const TFound& one : found)
        Positions.push_back(one.Position);
}
