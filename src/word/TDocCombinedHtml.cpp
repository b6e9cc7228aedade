/*
 * Builds the single HTML page a document is made from, and rewrites each page's links and anchors
 * into bookmarks within that page. The constructor indexes the title list once: for each linked
 * page key, it records the first entry showing that page and, for accessible pages, the anchor
 * names its A tags define. Make then walks the list in order. It writes a bookmarked heading
 * paragraph for each entry, the page body after the first entry of each page, and each distinct
 * page style once in the head. Each body passes through rebased and then ChangeUrlBookmark, which
 * reads both indexes. The title vector is held by reference and the index keeps pointers into it,
 * so it must stay unchanged while this object is used.
 */
#include "TDocCombinedHtml.h"

#include "DocStructure.h"
#include "Entities.h"
#include "Paths.h"
#include "TContents.h"
#include "THTMLRefer.h"
#include "TLeftTreeData.h"
#include "TQrx.h"
#include "TextSearch.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Line ends of the page that Make writes.
const QString CRLF = QStringLiteral("\r\n");

// The key that both hashes and Make's shown-set use, so a link and a title's Url meet whatever
// their anchor, slash style or case. Leading slashes are dropped, so "/a.htm" and "a.htm" give one
// key.
QString pageKey(const QString& url)
{
    QString key = ToLowerSameLength(ToSlashes(StripAnchor(url)));
    while (key.startsWith(u'/'))
        key.remove(0, 1);
    return key;
}

// An A tag's name and href attributes, quoted either way or bare.
const QRegularExpression& anchorTag()
{
    // The lookahead keeps tags such as "<abbr>" or "<area>" from matching. The second branch
    // matches a closing "</a>", which ChangeUrlBookmark uses to place a hint after the link text.
    static const QRegularExpression re(QStringLiteral("<a(?=[\\s>])[^>]*>|</a\\s*>"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& linkAttribute()
{
    // Group 1 is the blank before the name, 2 the name, 3 the equals sign with its spaces, and 4
    // to 6 the value in double quotes, single quotes or bare. Requiring a blank before the name
    // keeps "data-name" or "xhref" from matching.
    static const QRegularExpression re(
        QStringLiteral("(\\s)(name|href)(\\s*=\\s*)(?:\"([^\"]*)\"|'([^']*)'|([^\\s>\"']+))"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString attributeValue(const QRegularExpressionMatch& match)
{
    // Checking the start rather than the text tells an empty quoted value, such as name="", apart
    // from a group that did not take part. Both give an empty string.
    for (int group = 4; group <= 6; ++group) {
        if (match.capturedStart(group) >= 0)
            return match.captured(group);
    }
    return QString();
}

// Collects the values of name attributes on every A tag. Id attributes are not looked at, and the
// set compares names case-sensitively.
QSet<QString> anchorNames(const QString& text)
{
    QSet<QString> names;
    auto tags = anchorTag().globalMatch(text);
    while (tags.hasNext()) {
        const QString tag = tags.next().captured();
        auto attributes = linkAttribute().globalMatch(tag);
        while (attributes.hasNext()) {
            const auto attribute = attributes.next();
            if (attribute.captured(2).compare(u"name", Qt::CaseInsensitive) == 0)
                names.insert(attributeValue(attribute));
        }
    }
    return names;
}

} // namespace

TDocCombinedHtml::TDocCombinedHtml(TContents& contents, const std::vector<TDocTitle>& titles)
    : m_contents(contents)
    , m_titles(titles)
{
    // Only linked entries with a Url are indexed. A later entry with the same key keeps the first
    // one, so every link to a page lands on that page's first bookmark. Anchor names come only
    // from pages whose item is accessible.
    for (const TDocTitle& title : m_titles) {
        if (title.Status != StatusLinked || title.Url.isEmpty())
            continue;
        const QString key = pageKey(title.Url);
        if (m_byUrl.contains(key))
            continue;
        m_byUrl.insert(key, &title);
        if (title.Item != nullptr && title.Item->Accessible)
            m_anchors.insert(key, anchorNames(title.Item->Content));
    }
}

QString TDocCombinedHtml::Make()
{
    TExtensionList scanned;
    // With no extension list in the contents, one is scanned from the project folder for this call
    // only; without a project either, the empty list is used.
    if (m_contents.ExtensionList.Count() == 0 && m_contents.qrx != nullptr)
        scanned.ScanProjectExtensions(m_contents.qrx->RootDir);
    THTMLRefer refer(m_contents.ExtensionList.Count() == 0 ? scanned : m_contents.ExtensionList);

    QString styles;
    QSet<QString> seenStyles;
    QString body;
    if (Front)
        body += QStringLiteral("<p><a name=\"QuorixFront\"></a>&nbsp;</p>") + CRLF;
    QSet<QString> shown; // a page shown by several entries is poured in once
    // Every entry gets a heading paragraph, even one whose page is shown under an earlier entry.
    // An outside entry gets a link to its Url as its only content. Unlinked, itemless or
    // inaccessible entries get only the heading.
    for (const TDocTitle& title : m_titles) {
        body += QStringLiteral("<p><a name=\"") + title.Bookmark + QStringLiteral("\"></a>")
            + EncodeEntities(HeadingText(title, TitleNumber)) + QStringLiteral("</p>") + CRLF;
        if (title.Status == StatusOutside) {
            const QString url = EncodeEntities(title.Url);
            body += QStringLiteral("<p><a href=\"") + url + QStringLiteral("\">") + url + QStringLiteral("</a></p>")
                + CRLF;
            continue;
        }
        if (title.Status != StatusLinked || title.Item == nullptr || !title.Item->Accessible)
            continue;
        if (shown.contains(pageKey(title.Url)))
            continue;
        shown.insert(pageKey(title.Url));
        // Styles are compared after trimming, so a style block shared by several pages is added to
        // the head once, in the order first met.
        const QString style = TrimBlanks(title.Item->Style);
        if (!style.isEmpty() && !seenStyles.contains(style)) {
            seenStyles.insert(style);
            styles += style + CRLF;
        }
        body += ChangeUrlBookmark(rebased(title, refer), title) + CRLF;
    }
    // The collected styles go into the head, ahead of the body that uses them.
    return QStringLiteral("<!DOCTYPE html>") + CRLF + QStringLiteral("<html><head><meta charset=\"utf-8\">") + CRLF
        + QStringLiteral("<title>") + EncodeEntities(Title) + QStringLiteral("</title>") + CRLF + styles
        + QStringLiteral("</head><body>") + CRLF + body + QStringLiteral("</body></html>") + CRLF;
}

// The page's references, written from its folder, re-addressed from the
// project folder where the combined page lies, as the single HTML file does.
QString TDocCombinedHtml::rebased(const TDocTitle& title, THTMLRefer& refer)
{
    // Without a project, the content is used as it is.
    if (m_contents.qrx == nullptr)
        return title.Item->Content;
    QStringList pieces;
    // m_rebased lives in the object, so whatever one page stores in it is still there for the
    // later pages.
    m_contents.RebaseReferences(*title.Item, title.Item->Content, refer, m_rebased, pieces);
    return pieces.join(QString());
}

QString TDocCombinedHtml::hint(const QString& chapterNumber) const
{
    // Every "[Title No.]", in any letter case, becomes the chapter number before the text is
    // encoded. For example, the format "See [Title No.]" with chapter "1.2" gives "(See 1.2)".
    static const QRegularExpression number(QStringLiteral("\\[Title No\\.\\]"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString text = HintFormat;
    text.replace(number, chapterNumber);
    return QLatin1Char('(') + EncodeEntities(text) + QLatin1Char(')');
}

QString TDocCombinedHtml::ChangeUrlBookmark(const QString& text, const TDocTitle& base)
{
    // The base page's own anchor names decide whether "#x" may point at "BookmarkK_x" or only at
    // the page's heading.
    const QSet<QString> ownAnchors = m_anchors.value(pageKey(base.Url));
    QString result;
    // Room for an eighth more, since bookmark names usually lengthen the links.
    result.reserve(text.size() + text.size() / 8);
    qsizetype copied = 0;
    QString pendingHint;
    auto tags = anchorTag().globalMatch(text);
    while (tags.hasNext()) {
        const auto tag = tags.next();
        // Text between tags is copied as it is; only the A tags themselves are rewritten.
        result += QStringView(text).mid(copied, tag.capturedStart() - copied);
        copied = tag.capturedEnd();
        QString written = tag.captured();
        // A hint waits for the closing tag so it follows the link's text, and it is used once.
        if (written.startsWith(u"</")) {
            result += written;
            if (!pendingHint.isEmpty())
                result += pendingHint;
            pendingHint.clear();
            continue;
        }
        QString rewritten;
        qsizetype done = 0;
        auto attributes = linkAttribute().globalMatch(written);
        while (attributes.hasNext()) {
            const auto attribute = attributes.next();
            // Everything in the tag except name and href, including other attributes, is kept as
            // written.
            rewritten += QStringView(written).mid(done, attribute.capturedStart() - done);
            done = attribute.capturedEnd();
            const QString value = attributeValue(attribute);
            QString changed = value;
            if (attribute.captured(2).compare(u"name", Qt::CaseInsensitive) == 0) {
                // For example, in the page of "Bookmark3", name="x" or name="#x" becomes
                // "Bookmark3_x", the form the href rewrites produce. An empty name stays empty.
                if (!value.isEmpty())
                    changed = base.Bookmark + QLatin1Char('_') + (value.startsWith(u'#') ? value.mid(1) : value);
            } else {
                const TUrlAnchor parts = SplitUrlAnchor(value);
                // A link within the page: "#x" becomes "#Bookmark3_x" when the page defines x,
                // else "#Bookmark3", the page's heading. A bare "#" is left alone.
                if (parts.Page.isEmpty()) {
                    if (!parts.Anchor.isEmpty())
                        changed = QLatin1Char('#') + base.Bookmark
                            + (ownAnchors.contains(parts.Anchor) ? QLatin1Char('_') + parts.Anchor : QString());
                } else if (!parts.Page.contains(u':')) {
                    // The page's references were re-addressed from the project folder.
                    const QString page = parts.Page.startsWith(u'/') ? parts.Page.mid(1) : NormalizePath(parts.Page);
                    // A page not found in the index keeps its href as written. For example,
                    // "b.htm#y" becomes "#Bookmark5_y" when b.htm is first shown by Bookmark5 and
                    // defines y, else "#Bookmark5". Values holding a colon never reach this
                    // lookup.
                    const auto target = m_byUrl.constFind(pageKey(page));
                    if (target != m_byUrl.cend()) {
                        const TDocTitle& title = **target;
                        changed = QLatin1Char('#') + title.Bookmark;
                        if (!parts.Anchor.isEmpty() && m_anchors.value(pageKey(title.Url)).contains(parts.Anchor))
                            changed += QLatin1Char('_') + parts.Anchor;
                        // A link from a page to itself gets no hint, and a later href in the same
                        // tag replaces an earlier pending hint.
                        if (AddHint && &title != &base)
                            pendingHint = hint(title.ChapterNumber);
                    }
                }
            }
            // Each value is written back in double quotes whatever its original quoting, with any
            // double quote inside it turned into "&quot;".
            rewritten += attribute.captured(1) + attribute.captured(2) + attribute.captured(3) + QLatin1Char('"')
                + QString(changed).replace(u'"', QStringLiteral("&quot;")) + QLatin1Char('"');
        }
        rewritten += QStringView(written).mid(done);
        result += rewritten;
    }
    // The text after the last tag.
    result += QStringView(text).mid(copied);
    return result;
}
