/*
 * Holds one help page split into head, body and tail, and finds the part of the body an author
 * keeps. SetPage preprocesses the page, splits it at the body and resets the cut points SamePointL
 * and SamePointH to the whole body. SearchDown and SearchUp then walk the body block by block from
 * either end; each returns the block's text in Text and moves its cut point past that block when
 * it is called again. Distiller runs TExtractor between the cut points to pick the element holding
 * most text, dropping everything up to a block that matches the page's titles. FindAnchors,
 * ProcessBookmarks and SplitFileByBookmark cut the body into one part per bookmark and distill
 * each part with DistillPiece.
 */
#include "TChmTopicFile.h"

#include "Entities.h"
#include "HtmlCleanup.h"
#include "HtmlScanning.h"
#include "PageParts.h"
#include "StringViewMap.h"
#include "TextSearch.h"

#include <QStringBuilder>

#include <algorithm>
#include <deque>
#include <numeric>

namespace {

// A page's result must hold more than 100 counted characters and a bookmark part's more than 5.
// Title search stops once the open elements hold over 200, and a picture counts as 150 characters.
constexpr int PageThreshold = 100;
constexpr int PieceThreshold = 5;
constexpr int TitleSearchChars = 200;
constexpr int ImageWeight = 150;
// After a result is taken the bar rises: a page element of up to 300 characters must be beaten by
// more than 10, a larger one by more than 60, and a part by more than 5. For example, a
// 250-character result sets the bar to 260.
constexpr int SmallBlock = 300;
constexpr int SmallStep = 10;
constexpr int LargeStep = 60;
constexpr int PieceStep = 5;
// A part's first block counts as its heading when it is under 50 characters and ends in neither
// '.' nor ':', or when HeadingMatches, which lets the longer text exceed the shorter by less than
// 40 percent of its own length.
constexpr qsizetype ShortHeading = 50;
constexpr double HeadingShare = 0.4;

struct TTagName {
    QStringView Name; // a view into the tag text
    bool End = false;
    bool Valid = false;
    int Classes = 0;
    bool Has(int flag) const { return (Classes & flag) != 0; }
};

// The name of the tag text "<...>": up to whitespace or ">", an end tag's
// "/" and a self-closing "/" taken off.
TTagName NameOf(QStringView tag)
{
    // Examples: "<br/>" gives br, and "</P >" gives P as an end tag; "< p>" and "</>" give an
    // empty name and are not Valid. Classes come from TagClasses for the name as written.
    qsizetype end = 1;
    while (end < tag.size() && tag[end] != QLatin1Char('>') && !IsScanWhitespace(tag[end]))
        ++end;
    QStringView name = tag.mid(1, end - 1);
    TTagName result;
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    if (name.startsWith(QLatin1Char('/'))) {
        result.End = true;
        name = name.mid(1);
    }
    result.Valid = !name.isEmpty();
    result.Name = name;
    result.Classes = TagClasses(name);
    return result;
}

bool Is(QStringView name, const char* wanted)
{
    return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

// The picture file of an "img" tag unless it is a previous/next button.
QString ImageName(const QString& tag)
{
    // The source is cut to its last path part after '/' becomes '\'. A name holding prev or next
    // in any case counts as a navigation button and yields empty, so it adds neither text nor
    // weight.
    QString source = GetAttribute(tag, QStringLiteral("src"));
    source.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString name = source.mid(source.lastIndexOf(QLatin1Char('\\')) + 1);
    if (name.contains(QLatin1String("prev"), Qt::CaseInsensitive) ||
        name.contains(QLatin1String("next"), Qt::CaseInsensitive))
        return QString();
    return name;
}

QString BlockText(const QString& raw)
{
    return TrimWhitespace(DecodeEntities(CollapseWhitespace(raw)));
}

int NonWhitespace(QStringView text)
{
    int count = 0;
    for (const QChar c : text) {
        if (!IsScanWhitespace(c))
            ++count;
    }
    return count;
}

// Text the extractor keeps: a chain of pieces in its pool (views into the
// page, or end tags it made up), so that an element folds into its parent
// without copying what it holds.
struct TKept {
    // Head and Tail index m_pieces, and -1 for both means nothing is kept. Reading stops at Tail
    // because Tail's Next may later point on into a parent's pieces.
    int Head = -1;
    int Tail = -1;
};

// One open element of the extractor: its tag texts are views into the
// page, so that an element costs no copies until it is kept.
struct TElement {
    QStringView Name; // as written; "Root" for the bottom entry
    QStringView Start;
    TKept Inner; // what is kept from inside
    QStringView Tail; // the end tag once closed
    bool NonDoc = false;
    // Non-whitespace characters inside the element, with pictures weighted; held at 0 for a hidden
    // element.
    int CharCount = 0;
    bool Block = false;
    // NotCut: the start tag ends before the upper cut point. InTop: it ends after the lower one.
    // Both are always true for a part.
    bool NotCut = true;
    bool InTop = true;
    bool Hide = false;
};

// The main-content extraction shared by whole pages and their parts.
struct TExtractRules {
    // Piece selects the rules for a bookmark part. TitleFound points at the page's own flag, so a
    // title found is remembered after the extractor is gone.
    bool Piece = false;
    int Threshold = PageThreshold;
    int Low = 0;         // positions after this are inside
    int High = 0;        // positions up to this are inside
    const TSimilarText* Title1 = nullptr;
    const TSimilarText* Title2 = nullptr;
    QString PieceTitle;
    bool* TitleFound = nullptr;
};

class TExtractor {
public:
    TExtractor(const QString& text, const TExtractRules& rules)
        : m_text(text)
        , m_rules(rules)
        , m_threshold(rules.Threshold)
    {
        // The bottom entry collects what is kept at top level; no end tag ever matches it and it
        // is never folded.
        TElement root;
        root.Name = u"Root";
        m_stack.push_back(std::move(root));
    }

    QString Run()
    {
        const qsizetype n = m_text.size();
        qsizetype at = 0;
        while (at < n) {
            // Text runs go to Characters. Tag positions passed on are 1-based and point at the
            // '>'.
            const qsizetype lt = m_text.indexOf(QLatin1Char('<'), at);
            const qsizetype runEnd = lt < 0 ? n : lt;
            if (runEnd > at)
                Characters(at, runEnd);
            if (lt < 0)
                break;
            // The tag runs to the next ">"; a "<" first leaves it unclosed.
            qsizetype q = lt + 1;
            while (q < n && m_text[q] != QLatin1Char('>') && m_text[q] != QLatin1Char('<'))
                ++q;
            // An unclosed '<...' run past the lower cut is kept as plain text but adds to no
            // count; scanning resumes at the next '<'.
            if (q >= n || m_text[q] == QLatin1Char('<')) {
                if (int(q) > m_rules.Low)
                    Add(Current().Inner, QStringView(m_text).mid(lt, q - lt));
                at = q;
                continue;
            }
            Tag(QStringView(m_text).mid(lt, q - lt + 1), int(q) + 1);
            at = q + 1;
        }
        return Finish();
    }

private:
    struct TPiece {
        QStringView Text;
        int Next = -1;
    };

    void Add(TKept& kept, QStringView text)
    {
        // Empty views are skipped so no chain holds empty links.
        if (text.isEmpty())
            return;
        m_pieces.push_back({text, -1});
        Add(kept, TKept{int(m_pieces.size()) - 1, int(m_pieces.size()) - 1});
    }

    // Chains `other` on; it must not grow afterwards.
    void Add(TKept& kept, const TKept& other)
    {
        if (other.Head < 0)
            return;
        // The other chain's pieces are linked, not copied, and are then shared, which is why it
        // must not grow afterwards.
        if (kept.Tail >= 0)
            m_pieces[size_t(kept.Tail)].Next = other.Head;
        else
            kept.Head = other.Head;
        kept.Tail = other.Tail;
    }

    QString Text(QStringView start, const TKept& kept, QStringView tail) const
    {
        // The size is summed first so the result is allocated once and filled by raw copies.
        qsizetype size = start.size() + tail.size();
        for (int k = kept.Head; k >= 0; k = k == kept.Tail ? -1 : m_pieces[size_t(k)].Next)
            size += m_pieces[size_t(k)].Text.size();
        QString text(size, Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(text.data());
        const auto put = [&](QStringView piece) {
            std::copy_n(piece.utf16(), piece.size(), out);
            out += piece.size();
        };
        put(start);
        for (int k = kept.Head; k >= 0; k = k == kept.Tail ? -1 : m_pieces[size_t(k)].Next)
            put(m_pieces[size_t(k)].Text);
        put(tail);
        return text;
    }

    // An end tag made up, kept as long as the extractor.
    QStringView MadeEndTag(QStringView name)
    {
        // A deque keeps earlier strings in place as it grows, so views of them stay valid.
        m_made.push_back(QStringLiteral("</") % name % QLatin1Char('>'));
        return m_made.back();
    }

    TElement& Current() { return m_stack.back(); }
    // Positions are 1-based: Low 10 and High 50 admit positions 11 through 50.
    bool Inside(int position) const { return position > m_rules.Low && position <= m_rules.High; }

    void Characters(qsizetype from, qsizetype to)
    {
        // 1-based positions from + 1 .. to.
        const qsizetype first = std::max<qsizetype>(from, m_rules.Low);
        const qsizetype last = std::min<qsizetype>(to, m_rules.High);
        if (last <= first)
            return;
        const QStringView run = QStringView(m_text).mid(first, last - first);
        TElement& current = Current();
        Add(current.Inner, run);
        // Text inside non-document elements is kept but never offered as a title, and text of a
        // hidden element is kept but not counted.
        if (!current.NonDoc && TitleSearch())
            m_buffer += run;
        if (!current.Hide)
            current.CharCount += NonWhitespace(run);
    }

    int OpenCharCount() const
    {
        return std::accumulate(m_stack.begin(), m_stack.end(), 0,
                               [](int sum, const TElement& tag) { return sum + tag.CharCount; });
    }

    // The pieces stay as they are when the element folds into its parent
    // later, so the result is put together only at the end.
    void TakeResult(const TElement& tag, QStringView tail)
    {
        // Only the views and chain ends are recorded; Text() puts them together in Finish.
        m_result = {tag.Start, tag.Inner, tail, true};
        if (m_rules.Piece)
            m_threshold = tag.CharCount + PieceStep;
        else
            m_threshold = tag.CharCount + (tag.CharCount <= SmallBlock ? SmallStep : LargeStep);
        m_stopTitle = true;
        m_titleLevel = -1;
    }

    // Whether a block could still be the title or heading.
    bool TitleSearch() const
    {
        // A part checks only its first non-empty block. A page keeps looking until a title is
        // found, or until a taken result or more than 200 open characters stop the search.
        return m_rules.Piece ? !m_headingChecked : !m_stopTitle && !*m_rules.TitleFound;
    }

    void TitleCheck()
    {
        if (!TitleSearch()) {
            m_buffer.clear();
            return;
        }
        const QString block = BlockText(m_buffer);
        m_buffer.clear();
        if (block.isEmpty())
            return;
        bool heading = false;
        if (m_rules.Piece) {
            m_headingChecked = true;
            heading = TChmTopicFile::HeadingMatches(block, m_rules.PieceTitle) ||
                      (block.size() < ShortHeading && !block.endsWith(QLatin1Char('.')) &&
                       !block.endsWith(QLatin1Char(':')));
        } else {
            const TSimilarText text(block);
            heading = TSimilarText::IsSimilar(text, *m_rules.Title1) || TSimilarText::IsSimilar(text, *m_rules.Title2);
            if (heading)
                *m_rules.TitleFound = true;
        }
        if (!heading)
            return;
        // Everything before the title and the title itself go.
        m_titleLevel = int(m_stack.size()) - 1;
        for (TElement& tag : m_stack)
            tag.Inner = TKept();
    }

    // Folds the current element into its parent; an element that never
    // closed gets its end tag, so kept tags stay balanced.
    void Fold(bool keepTags)
    {
        TElement child = std::move(m_stack.back());
        m_stack.pop_back();
        TElement& parent = Current();
        if (keepTags) {
            Add(parent.Inner, child.Start);
            Add(parent.Inner, child.Inner);
            Add(parent.Inner, child.Tail.isEmpty() ? MadeEndTag(child.Name) : child.Tail);
        } else {
            Add(parent.Inner, child.Inner);
        }
        // The parent's count adds the child's unless the parent is hidden, in which case it stays
        // 0.
        parent.CharCount = parent.Hide ? 0 : parent.CharCount + child.CharCount;
    }

    void Tag(QStringView text, int position)
    {
        const TTagName tag = NameOf(text);
        if (!tag.Valid)
            return;
        // The page's title search ends for good once the open elements together count more than
        // 200 characters.
        if (!m_rules.Piece && !m_stopTitle && OpenCharCount() > TitleSearchChars)
            m_stopTitle = true;
        // A block boundary ends the text buffered since the previous one, and that text is checked
        // as a possible title before this tag is handled.
        if (tag.Has(TagBlockBoundary))
            TitleCheck();
        if (!tag.End) {
            if (tag.Has(TagEmpty)) {
                // On a page, tags of the empty class are kept only between the cut points. A
                // non-navigation picture outside hidden text weighs 150.
                if (m_rules.Piece || Inside(position)) {
                    TElement& current = Current();
                    Add(current.Inner, text);
                    if (!m_rules.Piece && Is(tag.Name, "img") && !current.Hide &&
                        !ImageName(text.toString()).isEmpty())
                        current.CharCount += ImageWeight;
                }
                return;
            }
            TElement element;
            element.Name = tag.Name;
            element.Start = text;
            // Most tags hold no colon at all.
            element.Hide = text.contains(QLatin1Char(':')) && ContainsAsciiNoCase(text, QLatin1StringView("display:none"));
            element.Block = tag.Has(m_rules.Piece ? TagBlockBoundary : TagBlockElement);
            element.NonDoc = Current().NonDoc || tag.Has(TagNonDocument);
            // NotCut and InTop compare the start tag's '>' with the cut points; a part ignores
            // them.
            element.NotCut = m_rules.Piece || position < m_rules.High;
            element.InTop = m_rules.Piece || position > m_rules.Low;
            m_stack.push_back(std::move(element));
            return;
        }
        int k = -1;
        // The nearest open element of the same name closes, together with any elements opened
        // inside it that never closed. The bottom entry is never matched, and an end tag with no
        // match stays as text.
        for (int e = int(m_stack.size()) - 1; e > 0; --e) {
            if (m_stack[size_t(e)].Name.compare(tag.Name, Qt::CaseInsensitive) == 0) {
                k = e;
                break;
            }
        }
        if (k < 0) {
            Add(Current().Inner, text);
            return;
        }
        TElement& closing = m_stack[size_t(k)];
        closing.Tail = text;
        // On a page, an element whose end tag lies before the lower cut, or which opened past the
        // upper one, is dropped together with every element above it and all they kept.
        if (!(m_rules.Piece || (position >= m_rules.Low && closing.NotCut))) {
            m_stack.resize(size_t(k));
            if (m_titleLevel >= k)
                m_titleLevel = -1;
            return;
        }
        // Only the closing element's own count is compared here; elements still open inside it are
        // folded in afterwards.
        if (closing.CharCount > m_threshold)
            TakeResult(closing, closing.Tail);
        while (int(m_stack.size()) > k) {
            const int top = int(m_stack.size()) - 1;
            // m_titleLevel moves to the parent, so the parent is dropped the same way when it
            // closes.
            if (top == m_titleLevel) {
                // The title's element is not kept: what came before it goes too.
                m_stack.pop_back();
                Current().Inner = TKept();
                m_titleLevel = top - 1;
                continue;
            }
            const TElement& element = m_stack.back();
            // Tags are kept for a part, for an element that started past the lower cut, and always
            // for the element being closed; other elements give up only their contents.
            Fold(m_rules.Piece || element.InTop || top == k);
        }
    }

    QString Finish()
    {
        // Elements never closed are unwound from the top. Those opened past the upper cut are
        // dropped, and block elements over the bar may still become the result with a made-up end
        // tag.
        while (m_stack.size() > 1) {
            const TElement& element = m_stack.back();
            if (!element.NotCut) {
                m_stack.pop_back();
                continue;
            }
            const bool keep = m_rules.Piece || element.InTop;
            const bool candidate = (TagClasses(element.Name) & (m_rules.Piece ? TagBlockBoundary : TagBlockElement)) != 0 &&
                                   element.CharCount > m_threshold;
            if (candidate)
                TakeResult(element, MadeEndTag(element.Name));
            Fold(keep);
        }
        const TElement& root = m_stack.front();
        QString result;
        // The whole kept text wins when the root alone passes the bar; otherwise the taken element
        // does. A result of only whitespace falls back to the whole kept text.
        if (root.CharCount > m_threshold)
            result = Text({}, root.Inner, {});
        else if (m_result.Taken)
            result = Text(m_result.Start, m_result.Inner, m_result.Tail);
        if (TrimWhitespace(result).isEmpty())
            result = Text({}, root.Inner, {});
        // With nothing kept at all, a part returns its input unchanged and a page returns its raw
        // text between the cut points.
        if (result.isEmpty()) {
            if (m_rules.Piece)
                return m_text;
            // From the lower cut point up to the upper one; cut points that
            // met leave nothing.
            const int length = m_rules.High - m_rules.Low;
            return length > 0 ? m_text.mid(std::max(m_rules.Low, 1) - 1, length) : QString();
        }
        return result;
    }

    const QString& m_text;
    TExtractRules m_rules;
    // Starts at the rules' threshold and only rises as results are taken.
    int m_threshold;
    std::vector<TElement> m_stack;
    std::vector<TPiece> m_pieces;
    std::deque<QString> m_made;
    QString m_buffer;
    struct {
        QStringView Start;
        TKept Inner;
        QStringView Tail;
        bool Taken = false;
    } m_result;
    bool m_stopTitle = false;
    bool m_headingChecked = false;
    // Stack index of the element holding the title, -1 when none is pending.
    int m_titleLevel = -1;
};

QString FirstTagName(const QString& text, bool last)
{
    // Example: for "<TR><td>", last false gives tr and last true gives td. An end tag gets a
    // leading '/'.
    const qsizetype at = last ? text.lastIndexOf(QLatin1Char('<')) : text.indexOf(QLatin1Char('<'));
    if (at < 0)
        return QString();
    const TTagName tag = NameOf(QStringView(text).mid(at));
    return (tag.End ? QStringLiteral("/") : QString()) + tag.Name.toString().toLower();
}

} // namespace

TChmTopicFile::TChmTopicFile(const QString& TopicFile, const QString& Title, TCHMDistill* Owner)
    : Owner(Owner)
    , Filename(TopicFile)
    , Title1(Title)
{
    TPageEncoding encoding;
    QString error;
    // Whatever text ReadPageFile returns goes through SetPage, with its error message kept in
    // ReadError; an empty text leaves Read false.
    const QString page = ReadPageFile(Filename, encoding, &error);
    ReadError = error;
    SetPage(page, encoding);
}

// Builds a page from text already in hand, with no owner; Title1 stays empty.
TChmTopicFile::TChmTopicFile(const QString& TopicFile, QString page, const TPageEncoding& encoding)
    : Owner(nullptr)
    , Filename(TopicFile)
{
    SetPage(std::move(page), encoding);
}

void TChmTopicFile::SetTitle(const QString& Title)
{
    Title1 = Title;
    m_title1 = TSimilarText(Title1);
}

void TChmTopicFile::SetPage(QString page, const TPageEncoding& encoding)
{
    // Size and hash are taken of the text as given, before preprocessing, for IsAsRead. The cut
    // points start at 0 and h + 1, which admit every body position from 1 to h.
    Encoding = encoding;
    Read = !page.isEmpty();
    m_readSize = page.size();
    m_readHash = TStringViewHash()(page);
    TBodyParts parts = SplitAtBody(PreprocessForSpecialHelpAuthoringTools(std::move(page)));
    BeforeBody = std::move(parts.Before);
    Body = std::move(parts.Body);
    AfterBody = std::move(parts.After);
    HeadTitle = GetTitle(BeforeBody);
    Title2 = TrimWhitespace(DecodeEntities(HeadTitle));
    m_title1 = TSimilarText(Title1);
    m_title2 = TSimilarText(Title2);
    h = int(Body.size());
    SamePointL = 0;
    SamePointH = h + 1;
}

QString TChmTopicFile::PreprocessForSpecialHelpAuthoringTools(QString Source)
{
    // Each pass only where its mark is, since most pages have none.
    QString text = std::move(Source);
    if (ContainsAsciiNoCase(text, QLatin1StringView("navheader"))) {
        text = RemoveBetweenText(text, QStringLiteral("<!-- Script version of NavHeader -->"),
                                 QStringLiteral("<!-- End script navheader version -->"));
        text = RemoveBetweenText(text, QStringLiteral("<!-- NoScript version of navheader -->"),
                                 QStringLiteral("<!-- End noscript navheader version -->"));
    }
    // Word's outline levels would turn paragraphs into headings; the digit
    // one in place of the letter switches the property off.
    if (ContainsAsciiNoCase(text, QLatin1StringView("mso-outline-level:")))
        text = ReplaceNoCase(text, QStringLiteral("mso-outline-level:"), QStringLiteral("mso-out1ine-1evel:"));
    // Only the quoted class attribute is rewritten; the plain test above just spares the full
    // replace on pages without the mark.
    if (ContainsAsciiNoCase(text, QLatin1StringView("ph uicontrol")))
        text = ReplaceNoCase(text, QStringLiteral("class=\"ph uicontrol\""), QStringLiteral("class=\"uicontrol\""));
    return text;
}

void TChmTopicFile::IniticalizeTags(int position)
{
    // Clears the scanner state so that SearchDown or SearchUp starts afresh at the given 1-based
    // position, with no open elements and no pending block.
    m_open.clear();
    FindText = false;
    m_inTag = false;
    m_tagName.clear();
    Text.clear();
    i = position;
}

bool TChmTopicFile::IsTitle() const
{
    // Matches the last block found against both the contents title and the page's head title.
    const TSimilarText text(Text);
    return TSimilarText::IsSimilar(text, m_title1) || TSimilarText::IsSimilar(text, m_title2);
}

void TChmTopicFile::ApplyDownTag()
{
    // Start tags of non-empty elements are pushed, inheriting the non-document mark from their
    // parent. An end tag pops back through the nearest open element of its name; one with no match
    // changes nothing.
    if (!m_tagIsEnd) {
        if ((m_tagClasses & TagEmpty) == 0) {
            const bool parent = !m_open.empty() && m_open.back().NonDoc;
            m_open.push_back({m_tagName, parent || (m_tagClasses & TagNonDocument) != 0});
        }
        return;
    }
    for (int k = int(m_open.size()) - 1; k >= 0; --k) {
        if (m_open[size_t(k)].Name.compare(m_tagName, Qt::CaseInsensitive) == 0) {
            m_open.resize(size_t(k));
            return;
        }
    }
}

void TChmTopicFile::SearchDown()
{
    // A call made while a block is pending counts that block as passed: the lower cut moves to the
    // '<' of the boundary tag that ended it, and that tag, skipped by the early return, is applied
    // now.
    if (FindText) {
        FindText = false;
        SamePointL = m_tagStart;
        ApplyDownTag();
        ++i;
    }
    Text.clear();
    QString raw;
    // i is 1-based. Text runs outside non-document elements and the names of pictures gather in
    // raw until a block boundary.
    while (i <= h) {
        if (!m_inTag) {
            const qsizetype lt = Body.indexOf(QLatin1Char('<'), i - 1);
            const qsizetype runEnd = lt < 0 ? h : lt;
            if (runEnd > i - 1 && !(!m_open.empty() && m_open.back().NonDoc))
                raw += QStringView(Body).mid(i - 1, runEnd - (i - 1));
            if (lt < 0) {
                i = h + 1;
                break;
            }
            m_inTag = true;
            m_tagStart = int(lt) + 1;
            i = m_tagStart + 1;
            continue;
        }
        qsizetype q = i - 1;
        while (q < h && Body[q] != QLatin1Char('>') && Body[q] != QLatin1Char('<'))
            ++q;
        // A tag still open at the end of the body ends the walk, and a '<' inside a tag starts the
        // tag over from there.
        if (q >= h) {
            i = h + 1;
            break;
        }
        if (Body[q] == QLatin1Char('<')) {
            m_tagStart = int(q) + 1;
            i = m_tagStart + 1;
            continue;
        }
        m_inTag = false;
        i = int(q) + 1;
        const QStringView tagText = QStringView(Body).mid(m_tagStart - 1, i - m_tagStart + 1);
        const TTagName tag = NameOf(tagText);
        if (!tag.Valid) {
            ++i;
            continue;
        }
        m_tagName = tag.Name.toString();
        m_tagIsEnd = tag.End;
        m_tagClasses = tag.Classes;
        if (!tag.End && Is(tag.Name, "img"))
            raw += ImageName(tagText.toString());
        // A boundary that ends an empty block moves the lower cut to it at once. One that ends
        // text returns with i on its '>' and FindText set.
        if (tag.Has(TagBlockBoundary)) {
            const QString block = BlockText(raw);
            raw.clear();
            if (!block.isEmpty()) {
                Text = block;
                FindText = true;
                return;
            }
            SamePointL = m_tagStart;
        }
        ApplyDownTag();
        ++i;
    }
    // At the end of the body, Text holds the remaining raw text without collapsing or decoding it.
    Text = raw;
}

void TChmTopicFile::SearchUp()
{
    // Mirror of SearchDown: on the next call, the upper cut moves to the '<' of the boundary tag
    // just above the block found.
    if (FindText) {
        FindText = false;
        SamePointH = i;
        --i;
    }
    Text.clear();
    // Pieces of text met going up, joined in reading order at the end.
    std::vector<QStringView> pieces;
    // Picture names live in a deque so that views pushed into pieces stay valid while more are
    // added.
    std::deque<QString> images;
    const auto collected = [&] {
        QString raw;
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
            raw += *it;
        pieces.clear();
        images.clear();
        return raw;
    };
    while (i > 0) {
        if (!m_inTag) {
            // Scanning back from i, the run after the previous '>' is text; m_tagEnd keeps the
            // 1-based position of the '>' of the tag being read.
            const qsizetype gt = Body.lastIndexOf(QLatin1Char('>'), i - 1);
            const qsizetype runStart = gt < 0 ? 0 : gt + 1;
            if (i > runStart)
                pieces.push_back(QStringView(Body).mid(runStart, i - runStart));
            if (gt < 0) {
                i = 0;
                break;
            }
            m_inTag = true;
            m_tagEnd = int(gt) + 1;
            i = m_tagEnd - 1;
            continue;
        }
        qsizetype q = i - 1;
        while (q >= 0 && Body[q] != QLatin1Char('<') && Body[q] != QLatin1Char('>'))
            --q;
        if (q < 0) {
            i = 0;
            break;
        }
        if (Body[q] == QLatin1Char('>')) {
            m_tagEnd = int(q) + 1;
            i = m_tagEnd - 1;
            continue;
        }
        m_inTag = false;
        i = int(q) + 1;
        const QStringView tagText = QStringView(Body).mid(q, m_tagEnd - i + 1);
        const TTagName tag = NameOf(tagText);
        if (!tag.Valid) {
            --i;
            continue;
        }
        if (!tag.End && Is(tag.Name, "img")) {
            images.push_back(ImageName(tagText.toString()));
            pieces.push_back(QStringView(images.back()));
        }
        if (tag.Has(TagBlockBoundary)) {
            const QString block = BlockText(collected());
            if (!block.isEmpty()) {
                Text = block;
                FindText = true;
                return;
            }
            // A boundary above an empty block moves the upper cut to it at once.
            SamePointH = i;
        }
        --i;
    }
    Text = collected();
}

QString TChmTopicFile::Distiller()
{
    // Uses the page's cut points and titles. TitleFound is set through the rules when a block
    // matches a title, and it stays set, so later runs search no title.
    TExtractRules rules;
    rules.Low = SamePointL;
    rules.High = SamePointH;
    rules.Title1 = &m_title1;
    rules.Title2 = &m_title2;
    rules.TitleFound = &TitleFound;
    return TExtractor(Body, rules).Run();
}

QString TChmTopicFile::DistillPiece(const QString& piece, const QString& title)
{
    // A part cut out of a table is put back into one, so that its cells
    // and rows close and open where they belong.
    const QString first = FirstTagName(piece, false);
    // Example: a part starting with "<td>" is run as "<table><tr><td>...". The whole text lies
    // inside the cut points, every element keeps its tags, and the threshold of 5 lets small parts
    // through.
    QString text = piece;
    if (first == u"tr" || first == u"/tr")
        text.prepend(QStringLiteral("<table>"));
    else if (first == u"td" || first == u"/td")
        text.prepend(QStringLiteral("<table><tr>"));
    TExtractRules rules;
    rules.Piece = true;
    rules.Threshold = PieceThreshold;
    rules.Low = 0;
    rules.High = int(text.size()) + 1;
    rules.PieceTitle = title;
    return TExtractor(text, rules).Run();
}

bool TChmTopicFile::HeadingMatches(const QString& a, const QString& b)
{
    // Example: Install (7) and Install It (10) differ by 3/10 = 0.3 and match; Setup (5) and Setup
    // Guide (11) differ by 6/11, about 0.55, and do not.
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    const QString& longer = a.size() >= b.size() ? a : b;
    const QString& shorter = a.size() >= b.size() ? b : a;
    return double(longer.size() - shorter.size()) / double(longer.size()) < HeadingShare &&
           longer.contains(shorter, Qt::CaseInsensitive);
}

namespace {

// Each valid tag of `text`, as the scanners read tags: `visit` gets the
// 0-based position of its "<", its text and its name.
template <class Visit>
void ForEachTag(const QString& text, Visit visit, char16_t onlyStartingWith = 0)
{
    const qsizetype n = text.size();
    // Scanning matches the extractor: a '<' before the closing '>' restarts the tag, and a tag
    // still open at the end stops the walk. With a filter, the character after '<' is compared
    // ASCII-lower-cased, so end tags never pass.
    for (qsizetype at = text.indexOf(QLatin1Char('<')); at >= 0;) {
        qsizetype q = at + 1;
        while (q < n && text[q] != QLatin1Char('>') && text[q] != QLatin1Char('<'))
            ++q;
        if (q >= n)
            return;
        if (text[q] == QLatin1Char('<')) {
            at = q;
            continue;
        }
        // Tags of other names are passed over unread.
        const char16_t first = at + 1 < n ? text[at + 1].unicode() : 0;
        if (onlyStartingWith == 0 || (first | 0x20) == onlyStartingWith) {
            const QStringView tag = QStringView(text).mid(at, q - at + 1);
            const TTagName name = NameOf(tag);
            if (name.Valid)
                visit(at, tag, name);
        }
        at = text.indexOf(QLatin1Char('<'), q + 1);
    }
}

QString AnchorName(QStringView tag)
{
    // Most "a" tags are links without a name.
    if (!ContainsAsciiNoCase(tag, QLatin1StringView("name")))
        return QString();
    QString name = GetAttribute(tag.toString(), QStringLiteral("name"));
    return name.startsWith(QLatin1Char('#')) ? name.mid(1) : name;
}

} // namespace

void TChmTopicFile::FindAnchors()
{
    // Anchors holds the name of each named a tag, lower-cased so lookups ignore case.
    Anchors.clear();
    ForEachTag(Body, [&](qsizetype, QStringView tag, const TTagName& name) {
        if (!name.End && Is(name.Name, "a")) {
            const QString anchor = AnchorName(tag);
            if (!anchor.isEmpty())
                Anchors.insert(anchor.toLower());
        }
    }, u'a');
}

void TChmTopicFile::ProcessBookmarks()
{
    // blockStart is the 1-based position where the current block begins: a start boundary tag's
    // '<', or the character after an end boundary tag's '>'. Example: in "<p>x</p><a name=b>",
    // "</p>" sits at 0-based 4, so blockStart becomes 4 + 4 + 1 = 9, the '<' of the a tag. A named
    // anchor matching a bookmark moves that bookmark to the start of its block.
    int blockStart = 1;
    ForEachTag(Body, [&](qsizetype at, QStringView tag, const TTagName& name) {
        if (name.Has(TagBlockBoundary)) {
            blockStart = name.End ? int(at + tag.size()) + 1 : int(at) + 1;
            return;
        }
        if (!name.End && Is(name.Name, "a")) {
            const QString anchor = AnchorName(tag);
            if (TBookmark* bookmark = anchor.isEmpty() ? nullptr : Bookmarks.GetItemByName(anchor))
                bookmark->Position = blockStart;
        }
    });
}

void TChmTopicFile::SplitFileByBookmark()
{
    const int count = Bookmarks.Count();
    Pieces.assign(size_t(count), QString());
    PieceAnchors.assign(size_t(count), QSet<QString>());
    AnchorPiece.clear();
    const auto anchorsOf = [](const QString& text) {
        QSet<QString> anchors;
        ForEachTag(text, [&](qsizetype, QStringView tag, const TTagName& name) {
            if (!name.End && Is(name.Name, "a")) {
                const QString anchor = AnchorName(tag);
                if (!anchor.isEmpty())
                    anchors.insert(anchor.toLower());
            }
        }, u'a');
        return anchors;
    };
    // Each part runs from its bookmark's position to the next bookmark's, and the last part runs
    // to the body's end; positions below 1 count as 1. Example: positions 1, 120 and 400 in a
    // 900-character body give mid(0,119), mid(119,280) and mid(399,501). Because parts are visited
    // from the last back, an anchor found in several parts ends up mapped to the earliest.
    for (int k = count - 1; k >= 0; --k) {
        const int from = std::max(Bookmarks.Item(k).Position, 1);
        const int to = k + 1 < count ? std::max(Bookmarks.Item(k + 1).Position, 1) : int(Body.size()) + 1;
        const QString piece = to > from ? Body.mid(from - 1, to - from) : QString();
        for (const QString& anchor : anchorsOf(piece))
            AnchorPiece.insert(anchor, k);
        Pieces[size_t(k)] = DistillPiece(piece, Bookmarks.Item(k).Title);
        // PieceAnchors lists only the anchors still present after distilling, which can be fewer
        // than the raw part held.
        PieceAnchors[size_t(k)] = anchorsOf(Pieces[size_t(k)]);
    }
    // A bookmark's own anchor leads to its part even where the part's text
    // starts before the anchor's block was found.
    for (int k = 0; k < count; ++k)
        AnchorPiece.insert(Bookmarks.Item(k).Name.toLower(), k);
}

QString TChmTopicFile::PieceText(const QString& piece) const
{
    // A part gets the page's own head and tail around it.
    return BeforeBody + piece + AfterBody;
}

QString TChmTopicFile::PageText() const
{
    const QString page = BeforeBody + Body + AfterBody;
    if (!page.isEmpty() || !Read)
        return page;
    // Nothing but boilerplate, and no body tag around it: an empty page
    // that still says what it was.
    const QString title = !Title2.isEmpty() ? Title2 : !Title1.isEmpty() ? Title1 : Title3;
    // The chosen title is entity-encoded before it goes into the made-up page.
    return QStringLiteral("<html><head><title>") + EncodeEntities(title) +
           QStringLiteral("</title></head><body></body></html>");
}

bool TChmTopicFile::IsAsRead(const QString& page) const
{
    // Compares size and hash with the text SetPage was given, before preprocessing, so a page
    // whose text is unchanged can be recognised.
    return page.size() == m_readSize && TStringViewHash()(page) == m_readHash;
}
