#include "THTMLRefer.h"

#include "PageFiles.h"
#include "Paths.h"
#include "TExtensionList.h"
#include "TFolderListing.h"
#include "TSortedFileList.h"
#include "TextSearch.h"

#include <QFileInfo>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>

namespace {

// "http:", "mailto:", "C:": a reference that names no file of the project.
bool hasSchemeOrDrive(QStringView text)
{
    return text.startsWith(u':') || UrlSchemeLength(text) > 0;
}

// Neither absolute (IsAbsolutePath: its drive letter is a scheme here too)
// nor an address; asked of every reference met, so the text is not copied.
bool isRelativeReference(QStringView text)
{
    return !text.isEmpty() && !text.startsWith(u'/') && !text.startsWith(u"\\\\") && !hasSchemeOrDrive(text);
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

unsigned char classOf(char16_t u)
{
    return u < 128 ? Classes.of[u] : 0;
}

// The first "." at or after `i`, or -1: one search per dot of every page.
qsizetype nextDot(const char16_t* units, qsizetype i, qsizetype size)
{
    return NextUnit(QStringView(units, size), u'.', i);
}

// NormalizePath of a native absolute path, which every reference of a page
// joined to its folder is: the same parts kept, without the lists and
// copies of the general rule.
QString normalizedNative(const QString& path)
{
    const QString text = path.contains(u"%20") ? QString(path).replace(QStringLiteral("%20"), QStringLiteral(" ")) : path;
    const QStringView rest = QStringView(text).mid(1);
    QVarLengthArray<QStringView, 32> kept; // each followed by a separator, but a last part without one
    qsizetype start = 0;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest[i] != u'/' && rest[i] != u'\\')
            continue;
        const QStringView part = rest.mid(start, i - start);
        if (part == u"..") {
            if (!kept.isEmpty())
                kept.removeLast(); // ".." above the start is dropped
        } else if (!part.isEmpty() && part != u".") {
            kept.append(part);
        }
        start = i + 1;
    }
    const bool last = start < rest.size();
    QString result;
    result.reserve(text.size());
    result += u'/';
    for (const QStringView part : kept) {
        result += part;
        result += u'/';
    }
    if (last)
        result += rest.mid(start);
    return result;
}

// Whether `item` is among `items`, which a page fills one by one: a
// linear search while they are few, a set beyond.
template <typename T>
class TSeen {
public:
    bool Insert(const T& item)
    {
        if (m_set.isEmpty()) {
            if (std::find(m_items.cbegin(), m_items.cend(), item) != m_items.cend())
                return false;
            m_items.push_back(item);
            if (m_items.size() > 32)
                m_set = QSet<T>(m_items.cbegin(), m_items.cend());
            return true;
        }
        if (m_set.contains(item))
            return false;
        m_set.insert(item);
        return true;
    }

private:
    std::vector<T> m_items;
    QSet<T> m_set;
};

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

QString FolderOfFile(const QString& file)
{
    const qsizetype slash = file.lastIndexOf(u'/');
    const auto at = [&file](qsizetype i) { return i < file.size() ? file[i].unicode() : u'\0'; };
    bool plain = file.startsWith(u'/') && slash < file.size() - 1;
    for (qsizetype i = 0; plain && i < slash; ++i) {
        // "//", "/./" and "/../" are resolved by QFileInfo.
        if (at(i) == u'/' && (at(i + 1) == u'/' || (at(i + 1) == u'.' && (at(i + 2) == u'/'
                              || (at(i + 2) == u'.' && at(i + 3) == u'/')))))
            plain = false;
    }
    const QStringView name = QStringView(file).mid(slash + 1);
    if (plain && name != u"." && name != u"..")
        return file.left(slash + 1);
    return WithTrailingSeparator(QFileInfo(file).absolutePath());
}

QString NormalizeRefPath(const QString& path)
{
    // NormalizePath already keeps the leading "\\" of a network path.
    return NormalizePath(path);
}

struct THTMLRefer::TFolder {
    QString Path; // with its separator
    TStringArenaMap<TReference> References;
};

THTMLRefer::THTMLRefer(const TExtensionList& extensions)
    : m_extensions(extensions)
    , m_listing(std::make_unique<TFolderListing>())
{
}

THTMLRefer::~THTMLRefer() = default;

QString THTMLRefer::ExistingFile(const QString& path)
{
    if (const QString* known = m_existing.Find(path))
        return *known;
    QString file;
    const TFolderListing::TKind kind = m_listing->KindOf(path);
    if (kind == TFolderListing::File || (kind == TFolderListing::Unknown && QFileInfo(path).isFile())) {
        file = path;
    } else {
        const QString matched = MatchFileCase(path);
        if (matched != path && QFileInfo(matched).isFile()) {
            file = matched;
            m_matchedWithoutCase = true;
        }
    }
    m_existing.Add(path, file);
    return file;
}

void THTMLRefer::useFolder(QStringView folder)
{
    if (m_folder != nullptr && m_folder->Path == folder)
        return;
    auto known = m_folders.find(folder);
    if (known == m_folders.end()) {
        auto one = std::make_unique<TFolder>();
        one->Path = folder.toString();
        known = m_folders.emplace(one->Path, std::move(one)).first;
    }
    m_folder = known->second.get();
}

const THTMLRefer::TReference& THTMLRefer::Reference(QStringView text)
{
    if (m_folder == nullptr)
        useFolder(QStringView());
    if (const TReference* known = m_folder->References.Find(text))
        return *known;
    TReference reference;
    reference.Number = m_referenceCount++;
    reference.Relative = isRelativeReference(text);
    if (reference.Relative) {
        QString joined;
        joined.reserve(m_folder->Path.size() + text.size());
        joined += m_folder->Path;
        joined += text;
        reference.Path = joined.startsWith(u'/') ? normalizedNative(joined) : NormalizeRefPath(joined);
        reference.File = ExistingFile(reference.Path);
    }
    return m_folder->References.Add(text, std::move(reference));
}

void THTMLRefer::GetFiles(const QString& FileName, QStringList& List)
{
    GetFiles(FileName, ReadTextFile(FileName), List);
}

void THTMLRefer::GetFiles(const QString& FileName, const QString& Text, QStringList& List)
{
    GetFiles(FileName, QStringView(Text), List);
}

bool THTMLRefer::GetFiles(const QString& FileName, QStringView Text, QStringList& List)
{
    useFolder(FolderOfFile(FileName));
    std::vector<const TReference*> found;
    collectFiles(Text, found);
    // "sub/../a.gif" and "A.GIF" may both name a.gif.
    TSeen<QString> files;
    const auto add = [&](const QString& file) {
        if (!file.isEmpty() && files.Insert(file))
            List.append(file);
    };
    const QString page = ExistingFile(FileName);
    bool matchedWithoutCase = !page.isEmpty() && page != FileName;
    add(page);
    for (const TReference* reference : found) {
        matchedWithoutCase = matchedWithoutCase || (!reference->File.isEmpty() && reference->File != reference->Path);
        add(reference->File);
    }
    return matchedWithoutCase;
}

// A reference closes where an extension ends, and begins right after the
// nearest opener to its left (of its own kind for a closing quote or
// parenthesis, of any kind else) unless a refused character lies between.
// The text is walked from dot to dot; only where an extension closes is
// the opener looked for, backwards, and never past where the last search
// for that kind of opener began, whose answer then holds: each unit is
// looked at no more than once per kind, however long the text.
void THTMLRefer::collectFiles(QStringView text, std::vector<const TReference*>& found)
{
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    TSeen<const TReference*> seen;

    enum TOpenerKind { QuoteOpener, ApostropheOpener, ParenthesisOpener, AnyOpener };
    struct TOpenerSearch {
        qsizetype From = 0;    // units before it were searched
        qsizetype Opener = -1; // the last opener before From
        bool Clear = false;    // no refused character after it, up to From
    };
    TOpenerSearch searches[4];
    // The opener of the reference that ends at `end`, or -1.
    const auto openerBefore = [&](TOpenerKind kind, qsizetype end) {
        TOpenerSearch& search = searches[kind];
        for (qsizetype k = end - 1; k >= search.From; --k) {
            const unsigned char unitClass = classOf(units[k]);
            if (unitClass == 0)
                continue;
            if (unitClass & Refused) {
                search = {end, k, false};
                return qsizetype(-1);
            }
            const char16_t u = units[k];
            const bool opens = kind == QuoteOpener ? u == u'"'
                : kind == ApostropheOpener        ? u == u'\''
                : kind == ParenthesisOpener       ? u == u'('
                                                  : (unitClass & Opener) != 0;
            if (opens) {
                search = {end, k, true};
                return k;
            }
        }
        search.From = end;
        return search.Clear ? search.Opener : qsizetype(-1);
    };

    for (qsizetype dot = nextDot(units, 0, size); dot >= 0;) {
        // The extension runs from the last dot to the first unit that ends one.
        qsizetype extensionStart = dot;
        qsizetype end = dot + 1;
        while (end < size && !(classOf(units[end]) & ExtensionEnd)) {
            if (units[end] == u'.')
                extensionStart = end;
            ++end;
        }
        if (end >= size)
            break;
        if (m_extensions.Contains(text.mid(extensionStart, end - extensionStart))) {
            const char16_t c = units[end];
            const qsizetype opener = openerBefore(c == u'"' ? QuoteOpener
                                                  : c == u'\'' ? ApostropheOpener
                                                  : c == u')'  ? ParenthesisOpener
                                                               : AnyOpener,
                                                  end);
            if (opener >= 0) {
                const TReference& reference = Reference(TrimBlanksView(text.mid(opener + 1, end - opener - 1)));
                if (reference.Relative && seen.Insert(&reference))
                    found.push_back(&reference);
            }
        }
        dot = nextDot(units, end + 1, size);
    }
    std::sort(found.begin(), found.end(),
              [](const TReference* a, const TReference* b) { return TSortedFileList::LessWithoutCase(a->Path, b->Path); });
}

void THTMLRefer::GetTemplate(const QString& Str, const QString& Basepath, QStringList& Temp)
{
    FindReferences(Str, Basepath);
    Temp.clear();
    qsizetype copied = 0;
    for (const TPosition& position : Positions) {
        // Overlapping finds (only in odd text) would repeat characters.
        if (position.Start < copied)
            continue;
        Temp.append(Str.mid(copied, position.Start - copied));
        Temp.append(Str.mid(position.Start, position.End - position.Start));
        copied = position.End;
    }
    Temp.append(Str.mid(copied));
}

QString THTMLRefer::WithFileNames(const QString& Str, const QString& Basepath)
{
    FindReferences(Str, Basepath);
    if (Positions.empty())
        return Str;
    QString result;
    result.reserve(Str.size() + 16);
    qsizetype copied = 0;
    for (const TPosition& position : Positions) {
        if (position.Start < copied)
            continue;
        result += QStringView(Str).mid(copied, position.Start - copied);
        const QStringView piece = QStringView(Str).mid(position.Start, position.End - position.Start);
        const TReference& reference = Reference(piece);
        if (reference.File.isEmpty() || reference.File == reference.Path)
            result += piece;
        else
            result += RelativeUrl(m_folder->Path, reference.File);
        copied = position.End;
    }
    result += QStringView(Str).mid(copied);
    return result;
}

namespace {

// A reference is the extension's name back to its delimiter: the character
// after the extension says which delimiters may enclose it; the scan back
// stops at the end of the previous find, at a tag bracket or at a line break.
// Whether a reference may end in the extension whose occurrence runs from
// `p` to `end` (whether it names a file is asked later); `low` is where the
// search for this extension resumed (the end of its previous occurrence),
// which the opener must not lie before.
bool candidateAt(QStringView text, qsizetype p, qsizetype end, qsizetype low, THTMLRefer::TPosition& position)
{
    const char16_t after = end < text.size() ? text[end].unicode() : u'\0';
    // The stops of each end that are not the opener it accepts.
    bool (*stop)(char16_t) = nullptr;
    bool (*accept)(char16_t) = nullptr;
    switch (after) {
    case u'"':
        stop = [](char16_t u) { return u == u'"' || u == u'<' || u == u'>' || u == u'\n' || u == u'\r'; };
        accept = [](char16_t u) { return u == u'"'; };
        break;
    case u'>': case u' ': case u'#': case u'?':
        stop = [](char16_t u) {
            return u == u'=' || u == u'<' || u == u'>' || u == u'\'' || u == u'"' || u == u'\n' || u == u'\r';
        };
        accept = [](char16_t u) { return u == u'=' || u == u'"' || u == u'\''; };
        break;
    case u'\'':
        stop = [](char16_t u) { return u == u'\'' || u == u'<' || u == u'>' || u == u'"' || u == u'\n' || u == u'\r'; };
        accept = [](char16_t u) { return u == u'\''; };
        break;
    case u')':
        stop = [](char16_t u) { return u == u'(' || u == u'<' || u == u'>' || u == u'"' || u == u'\n' || u == u'\r'; };
        accept = [](char16_t u) { return u == u'('; };
        break;
    default:
        return false;
    }
    qsizetype k = p - 1;
    while (k >= low && !stop(text[k].unicode()))
        --k;
    if (k < low || !accept(text[k].unicode()))
        return false;
    position = {int(k + 1), int(end)};
    return true;
}

} // namespace

void THTMLRefer::FindReferences(QStringView Text, const QString& Basepath)
{
    std::vector<TPosition> candidates;
    FindCandidates(Text, m_extensions, candidates);
    KeepReferences(Text, Basepath, candidates);
}

// Those of the candidates that name existing files, in their order.
void THTMLRefer::KeepReferences(QStringView Text, const QString& Basepath, const std::vector<TPosition>& candidates)
{
    useFolder(WithTrailingSeparator(Basepath));
    Positions.clear();
    Positions.reserve(candidates.size());
    Kept.clear();
    Kept.reserve(candidates.size());
    for (const TPosition& candidate : candidates) {
        const TReference& reference = Reference(Text.mid(candidate.Start, candidate.End - candidate.Start));
        if (reference.Relative && !reference.File.isEmpty()) {
            Positions.push_back(candidate);
            Kept.push_back(&reference);
        }
    }
}

// As if each extension were searched for without case on its own, one
// after the other (every occurrence, not overlapping its previous one), and
// the finds then sorted by start, stably: but in one pass over the dots of
// the text.
void THTMLRefer::FindCandidates(QStringView Text, const TExtensionList& extensionList,
                                std::vector<TPosition>& candidates)
{
    struct TFound {
        TPosition Position;
        qsizetype Extension; // the order of the searches
        qsizetype At;
    };
    std::vector<TFound> found;
    const QStringList& extensions = extensionList.Items();
    std::vector<qsizetype> low(size_t(extensions.size()), 0);
    const auto take = [&](qsizetype n, qsizetype p) {
        const qsizetype end = p + extensions[n].size();
        TPosition position{};
        if (candidateAt(Text, p, end, low[size_t(n)], position))
            found.push_back({position, n, p});
        low[size_t(n)] = end;
    };
    const auto matchesAt = [&Text](qsizetype at, const QString& e) {
        if (Text.size() - at < e.size())
            return false;
        for (qsizetype k = 0; k < e.size(); ++k) {
            if (LowerUnit(Text[at + k].unicode()) != e[k].unicode())
                return false;
        }
        return true;
    };
    // The unit after the dot rules out nearly every extension, and most dots
    // (ends of sentences) for all of them at once.
    quint64 seconds[2] = {};
    bool everyDot = false;
    bool anyUndotted = false;
    for (const QString& e : extensions) {
        if (e.isEmpty() || e.front() != u'.') {
            anyUndotted = anyUndotted || !e.isEmpty();
            continue;
        }
        if (e.size() < 2 || e[1].unicode() >= 0x80)
            everyDot = true;
        else
            seconds[e[1].unicode() >> 6] |= quint64(1) << (e[1].unicode() & 63);
    }
    bool undotted = false;
    const char16_t* units = Text.utf16();
    for (qsizetype at = nextDot(units, 0, Text.size()); at >= 0; at = nextDot(units, at + 1, Text.size())) {
        const char16_t second = at + 1 < Text.size() ? LowerUnit(Text[at + 1].unicode()) : u'\0';
        if (!everyDot && (second >= 0x80 || (seconds[second >> 6] >> (second & 63) & 1) == 0)) {
            undotted = undotted || anyUndotted;
            continue;
        }
        for (qsizetype n = 0; n < extensions.size(); ++n) {
            const QString& e = extensions[n];
            if (e.isEmpty() || e.front() != u'.') {
                undotted = undotted || !e.isEmpty();
                continue;
            }
            if (at >= low[size_t(n)] && (e.size() < 2 || second == e[1].unicode()) && matchesAt(at, e))
                take(n, at);
        }
    }
    for (qsizetype n = 0; undotted && n < extensions.size(); ++n) {
        const QString& e = extensions[n];
        if (e.isEmpty() || e.front() == u'.')
            continue;
        for (qsizetype p = IndexOfNoCase(Text, e); p >= 0; p = IndexOfNoCase(Text, e, low[size_t(n)]))
            take(n, p);
    }
    std::sort(found.begin(), found.end(), [](const TFound& a, const TFound& b) {
        if (a.Position.Start != b.Position.Start)
            return a.Position.Start < b.Position.Start;
        return a.Extension != b.Extension ? a.Extension < b.Extension : a.At < b.At;
    });
    candidates.clear();
    candidates.reserve(found.size());
    for (const TFound& one : found)
        candidates.push_back(one.Position);
}
