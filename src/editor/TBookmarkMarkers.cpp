/*
 * Marks the bookmarks of the edited page, which are anchors without an address, with a runtime
 * style. One with content gets a dotted red underline, an empty one a small red box, and neither
 * gets anything while details are hidden. Show matches the control's anchor elements by position
 * against anchorTags' parse of the body text and hands each bookmark to mark. It reruns only when
 * the change count or the show-details setting has moved since the last run.
 */
#include "TBookmarkMarkers.h"

#include "IDHTMLEdit.h"
#include "IHTMLDocument.h"
#include "IHTMLElement.h"
#include "IHTMLStyle.h"
#include "PageParts.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace {

const QString ContentMarker
    = QStringLiteral("border-bottom-width: 1px; border-bottom-style: dotted; border-bottom-color: #FF0000;");
const QString EmptyMarker = QStringLiteral(
    "display: inline-block; height: 16px; width: 16px; background-color: red; border-width: 1px; "
    "border-color: gray; border-style: dotted;");
const QString Href = QStringLiteral("href");

struct TAnchorTag {
    bool Bookmark; // without an address
    bool Empty;    // without content
};

// The anchors of the HTML the control writes (attribute values in double
// quotes, "<" in text written as a reference), in document order.
// Comments and the text of raw-text elements are passed over.
QList<TAnchorTag> anchorTags(const QString& html)
{
    // Elements whose content is text, not tags: a "<" inside them starts no tag.
    static const QStringList rawText{
        QStringLiteral("script"),   QStringLiteral("style"),    QStringLiteral("xmp"),
        QStringLiteral("iframe"),   QStringLiteral("noembed"),  QStringLiteral("noframes"),
        QStringLiteral("noscript"), QStringLiteral("textarea"), QStringLiteral("title")};
    QList<TAnchorTag> tags;
    const qsizetype size = html.size();
    qsizetype i = 0;
    while ((i = html.indexOf(QLatin1Char('<'), i)) >= 0) {
        if (QStringView(html).mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            // An unclosed comment or tag ends the scan; the anchors found so far are kept.
            if (end < 0)
                break;
            i = end + 3;
            continue;
        }
        qsizetype start = i + 1;
        const bool closing = start < size && html.at(start) == QLatin1Char('/');
        if (closing)
            ++start;
        qsizetype nameEnd = start;
        while (nameEnd < size && (html.at(nameEnd).isLetterOrNumber() || html.at(nameEnd) == QLatin1Char('-')))
            ++nameEnd;
        // No name follows, as in "<!DOCTYPE" or a lone "<", so the scan steps past the "<" only.
        if (nameEnd == start) {
            ++i;
            continue;
        }
        qsizetype end = nameEnd;
        bool quoted = false;
        // Only double quotes are tracked, so a ">" inside a double-quoted value does not end the
        // tag.
        for (; end < size; ++end) {
            const QChar c = html.at(end);
            if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (c == QLatin1Char('>') && !quoted)
                break;
        }
        if (end >= size)
            break;
        const QString name = html.mid(start, nameEnd - start).toLower();
        // An anchor is empty only when its closing tag follows at once: for <a name="x"></a> both
        // flags are true.
        if (!closing && name == QLatin1String("a"))
            tags.append({GetAttribute(html.mid(i, end - i + 1), Href).isEmpty(),
                         QStringView(html).mid(end + 1, 4).compare(QLatin1String("</a>"), Qt::CaseInsensitive) == 0});
        i = end + 1;
        // Jumps to the element's own close tag, which the next round reads as a closing tag.
        if (!closing && rawText.contains(name)) {
            const qsizetype close = html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
            if (close < 0)
                break;
            i = close;
        }
    }
    return tags;
}

} // namespace

TBookmarkMarkers::TBookmarkMarkers(IDHTMLEdit& edit)
    : m_edit(edit)
{
}

void TBookmarkMarkers::mark(IHTMLElement& anchor, bool empty, bool show)
{
    const std::shared_ptr<IHTMLStyle> style = anchor.runtimeStyle();
    const QString wanted = !show ? QString() : empty ? EmptyMarker : ContentMarker;
    const QString current = style->cssText();
    // m_written holds, for each wanted text, what the style read back after it was set, so a style
    // already showing the marker is left alone; before the first write, the wanted text itself is
    // compared.
    if (current == m_written.value(wanted, wanted))
        return;
    style->setCssText(wanted);
    if (!m_written.contains(wanted))
        m_written.insert(wanted, style->cssText());
}

void TBookmarkMarkers::Show()
{
    IHTMLDocument* document = m_edit.DOM();
    if (document == nullptr || m_edit.Busy())
        return;
    // Every page loaded and every edit moves the change count.
    const quint64 count = m_edit.ChangeCount();
    const bool show = m_edit.ShowDetails();
    if (m_done && count == m_changeCount && show == m_shown)
        return;
    const QList<std::shared_ptr<IHTMLElement>> anchors = document->getElementsByTagName(QStringLiteral("A"));
    const QList<TAnchorTag> tags = anchors.isEmpty() ? QList<TAnchorTag>() : anchorTags(document->body()->innerHTML());
    // The two lists line up only when they hold the same number of anchors; otherwise each
    // element's address and content are read from the element itself.
    const bool fromText = tags.size() == anchors.size(); // else each anchor is asked
    for (qsizetype i = 0; i < anchors.size(); ++i) {
        IHTMLElement& anchor = *anchors[i];
        if (fromText ? !tags[i].Bookmark : !anchor.getAttribute(Href).isEmpty())
            continue;
        mark(anchor, fromText ? tags[i].Empty : anchor.innerHTML().isEmpty(), show);
    }
    m_done = true;
    // Read again rather than reusing count, so a change counted while marking is taken as already
    // seen.
    m_changeCount = m_edit.ChangeCount();
    m_shown = show;
}
