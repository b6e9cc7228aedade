/*
 * Strips markup left by Word or by the HTML editor, using plain string passes that copy the
 * untouched text between matches. CleanWordHtml runs only on pages IsWordPage accepts. It applies
 * a fixed sequence of RemoveBetweenText calls, then removes triple line breaks, conditional
 * comments and empty o:p elements. CleanEditorHtml walks the tags in order and keeps a
 * TTagNameStack of open elements, so that the closing tag of a dropped attribute-less font is
 * dropped too. It then passes its output to CollapseTagSpaces. RemoveBetween, RemoveBetweenText
 * and removeConditionals keep the rest of the text unchanged once a start mark has no end mark
 * after it.
 */
#include "HtmlCleanup.h"

#include "TTagNameStack.h"
#include "TextSearch.h"


namespace {

// Pages longer than this many characters are returned by CollapseTagSpaces without any change.
constexpr qsizetype CollapseLimit = 100000;

// Line breaks removed. A break that alone separates two words becomes a space,
// so that "<td\r\nwidth=1>" does not turn into "<tdwidth=1>".
QString removeLineBreaks(const QString& tag)
{
    QString out;
    out.reserve(tag.size());
    const qsizetype size = tag.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = tag.at(i);
        if (c != u'\r' && c != u'\n') {
            out.append(c);
            continue;
        }
        // Skips the whole run of CR and LF characters, so "\r\n\r\n" counts as one break.
        qsizetype next = i;
        while (next < size && (tag.at(next) == u'\r' || tag.at(next) == u'\n'))
            ++next;
        // A space goes in only between two non-space characters. A break at either end, beside
        // whitespace or before '>' just disappears, so "<td\r\n>" becomes "<td>".
        if (!out.isEmpty() && !IsHtmlSpace(out.back()) && next < size && !IsHtmlSpace(tag.at(next))
            && tag.at(next) != u'>')
            out.append(u' ');
        // The loop's ++i then lands on the first character after the run.
        i = next - 1;
    }
    return out;
}

QString cleanCellTag(const QString& tag, QStringView name)
{
    // A tag holding the empty colour style is rebuilt as a bare "<td>" or "<tr>", and every other
    // attribute it had is lost.
    if (ContainsNoCase(tag, QStringLiteral("style=\"COLOR: \"")))
        return u'<' + name.toString() + u'>';
    // Breaks are turned into spaces first, so an empty attribute followed by a break, as in
    // "bgColor=\r\nwidth=1", matches "bgColor= ".
    QString result = removeLineBreaks(tag);
    for (const char16_t* empty : {u"style=\"COLOR: \"", u"bgColor= ", u"borderColorDark= ", u"borderColorLight= ",
                                  u"borderColor= "})
        result = ReplaceNoCase(result, QString::fromUtf16(empty), QString());
    // Empty attributes standing just before '>'. Only the bgColor pattern takes the space before
    // it, so "<td borderColor=>" becomes "<td >".
    for (const char16_t* empty : {u" bgColor=>", u"borderColorDark=>", u"borderColorLight=>", u"borderColor=>"})
        result = ReplaceNoCase(result, QString::fromUtf16(empty), QStringLiteral(">"));
    return result;
}

// Drops every span from `start` to `end` (the end searched after the ">" that
// closes the start mark). With `keepRevealed`, a span whose condition begins
// with "!" keeps what stands between its two marks.
QString removeConditionals(const QString& text, const QString& start, const QString& end, bool keepRevealed)
{
    QString result;
    qsizetype copied = 0;
    for (;;) {
        const qsizetype open = text.indexOf(start, copied);
        if (open < 0)
            break;
        // The start mark is searched first, so this '>' closes the mark's own condition; the end
        // mark is looked for only after it.
        const qsizetype close = text.indexOf(u'>', open);
        if (close < 0)
            break;
        const qsizetype stop = text.indexOf(end, close + 1);
        if (stop < 0)
            break;
        result.append(QStringView(text).mid(copied, open - copied));
        // The start marks contain no '>', so this index is at most `close`. For example, "<![if
        // !vml]>X<![endif]>" keeps "X".
        if (keepRevealed && text.at(open + start.size()) == u'!')
            result.append(QStringView(text).mid(close + 1, stop - close - 1));
        copied = stop + end.size();
    }
    result.append(QStringView(text).mid(copied));
    return result;
}

// Word's conditional comments "<!--[if ...]>...<![endif]-->", dropped whole.
QString removeConditionalComments(const QString& text)
{
    return removeConditionals(text, QStringLiteral("<!--[if "), QStringLiteral("<![endif]-->"), false);
}

// Downlevel-revealed conditionals "<![if !x]>...<![endif]>" keep their
// content; the others are dropped whole.
QString removeDownlevelConditionals(const QString& text)
{
    return removeConditionals(text, QStringLiteral("<![if "), QStringLiteral("<![endif]>"), true);
}

} // namespace

QString RemoveBetween(const QString& text, const QString& startMark, const QString& endMark)
{
    // An empty start mark would match at every position without advancing the search.
    if (startMark.isEmpty())
        return text;
    QString result;
    qsizetype copied = 0;
    for (;;) {
        const qsizetype start = text.indexOf(startMark, copied);
        if (start < 0)
            break;
        // The end is searched only after the whole start mark, so for "a[x]b[y]c" with "[" and "]"
        // the result is "abc".
        const qsizetype end = text.indexOf(endMark, start + startMark.size());
        if (end < 0)
            break;
        result.append(QStringView(text).mid(copied, start - copied));
        copied = end + endMark.size();
    }
    result.append(QStringView(text).mid(copied));
    return result;
}

QString RemoveBetweenText(const QString& text, const QString& startMark, const QString& endMark,
                          const QString& mustContain)
{
    // ToLowerSameLength keeps the length, so an index found in one string is valid in its lowered
    // copy.
    const QString lowerStart = ToLowerSameLength(startMark);
    const QString lowerEnd = ToLowerSameLength(endMark);
    const QString page = FoldMarkers(text, {lowerStart, lowerEnd});
    // An empty mark would match without moving on.
    if (lowerStart.isEmpty() || lowerEnd.isEmpty())
        return page;
    // The lowered page is built only when there is a text to look for; it shares indices with
    // `page`.
    const QString lowerPage = mustContain.isEmpty() ? QString() : ToLowerSameLength(page);
    const QString lowerMust = ToLowerSameLength(mustContain);

    QString result;
    qsizetype copied = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = page.indexOf(lowerStart, from);
        if (start < 0)
            break;
        // The end is searched from the start position itself, not from after the start mark.
        const qsizetype end = page.indexOf(lowerEnd, start);
        if (end < 0)
            break;
        const qsizetype after = end + lowerEnd.size();
        // The span that is tested runs from the start mark up to, but not including, the end mark.
        // A span without `mustContain` stays in the output, and the search still resumes after its
        // end.
        const bool remove = mustContain.isEmpty()
            || QStringView(lowerPage).mid(start, end - start).contains(QStringView(lowerMust));
        if (remove) {
            result.append(QStringView(page).mid(copied, start - copied));
            copied = after;
        }
        from = after;
    }
    result.append(QStringView(page).mid(copied));
    return result;
}

bool IsWordPage(QStringView html)
{
    // Asked of every page a build reads.
    return IndexOfText(html, u"<meta name=ProgId content=Word.Document>") >= 0;
}

QString CleanWordHtml(const QString& html)
{
    // Pages without the Word mark come back unchanged.
    if (!IsWordPage(html))
        return html;
    QString page = RemoveBetweenText(html, QStringLiteral("@page"), QStringLiteral(";}"), QStringLiteral(":url("));
    page = RemoveBetweenText(page, QStringLiteral(" xmlns:v="), QStringLiteral("REC-html40\""));
    page = RemoveBetweenText(page, QStringLiteral("<link rel="), QStringLiteral(".xml\">"));
    page = RemoveBetweenText(page, QStringLiteral("<link rel=Edit-Time-Data href=\""), QStringLiteral(".mso\">"));
    page = RemoveBetweenText(page, QStringLiteral("<link rel=themeData href=\""), QStringLiteral(".thmx\">"));
    page = RemoveBetweenText(page, QStringLiteral("<link rel=colorSchemeMapping href=\""), QStringLiteral(".xml\">"));
    page = RemoveBetweenText(page, QStringLiteral("<meta name=Generator content=\"Microsoft Word"), QStringLiteral("\">"));
    page = RemoveBetweenText(page, QStringLiteral("<meta name=Originator content=\"Microsoft Word"), QStringLiteral("\">"));
    // Removes each run of three CRLFs left after the earlier removals.
    page.remove(QStringLiteral("\r\n\r\n\r\n"));
    page = removeConditionalComments(page);
    page = removeDownlevelConditionals(page);
    page = ReplaceNoCase(page, QStringLiteral("<o:p></o:p>"), QString());
    // An o:p element that holds only a non-breaking space keeps the entity, so the empty line it
    // made is not lost.
    page = ReplaceNoCase(page, QStringLiteral("<o:p>&nbsp;</o:p>"), QStringLiteral("&nbsp;"));
    return page;
}

QString CleanEditorHtml(const QString& html)
{
    // Each open element; value 1 marks an attribute-less font whose closing
    // tag is dropped with it.
    TTagNameStack open;
    QString result;
    result.reserve(html.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = html.indexOf(u'<', from);
        if (start < 0)
            break;
        const qsizetype end = html.indexOf(u'>', start);
        if (end < 0)
            break;
        // Copies the text between the previous tag and this one; `tag` includes both brackets.
        result.append(QStringView(html).mid(from, start - from));
        from = end + 1;
        const QString tag = html.mid(start, end - start + 1);

        // The name runs up to the first whitespace or '>': "<font color=red>" gives "font", and
        // "<br/>" gives "br/".
        qsizetype nameEnd = start + 1;
        while (nameEnd < end && !IsHtmlSpace(html.at(nameEnd)))
            ++nameEnd;
        const QStringView name = QStringView(html).mid(start + 1, nameEnd - start - 1);

        if (name.startsWith(u'/')) {
            const qsizetype index = open.FindNearest(name.mid(1).toString());
            // A closing tag with no open element of that name is kept as it stands.
            if (index < 0) {
                result.append(tag);
                continue;
            }
            // Elements still open above the match end here without a closing tag.
            const bool dropped = open.ValueAt(index) == 1;
            open.PopTo(index);
            if (!dropped)
                result.append(tag);
            continue;
        }

        qsizetype value = 0;
        if (name.compare(u"td", Qt::CaseInsensitive) == 0 || name.compare(u"tr", Qt::CaseInsensitive) == 0) {
            result.append(cleanCellTag(tag, name));
        } else if (name.compare(u"font", Qt::CaseInsensitive) == 0) {
            // Takes the text between "<font" and ">". For "<font >" that is one space, which trims
            // to empty, so the tag is not written and is marked 1 on the stack.
            const QStringView attributes = QStringView(tag).mid(5, tag.size() - 6);
            if (TrimBlanks(attributes).isEmpty())
                value = 1;
            else
                result.append(removeLineBreaks(tag));
        } else {
            result.append(tag);
        }
        // Every start tag is pushed, whether written or dropped, so a later closing tag can find
        // it.
        open.Push(name.toString(), value);
    }
    result.append(QStringView(html).mid(from));
    return CollapseTagSpaces(result, QStringLiteral("font"));
}

QString CollapseTagSpaces(const QString& html, const QString& name)
{
    if (html.size() > CollapseLimit)
        return html;
    // The search uses a lowered copy of the same length; its indices are used on `html` to copy
    // the original text.
    const QString lower = ToLowerSameLength(html);
    const QString pattern = u'<' + ToLowerSameLength(name);
    QString result;
    result.reserve(html.size());
    qsizetype copied = 0;
    for (;;) {
        const qsizetype start = lower.indexOf(pattern, copied);
        if (start < 0)
            break;
        const qsizetype end = html.indexOf(u'>', start + pattern.size());
        if (end < 0)
            break;
        // Copies everything up to the end of "<name" unchanged.
        result.append(QStringView(html).mid(copied, start + pattern.size() - copied));
        bool inRun = false;
        for (qsizetype i = start + pattern.size(); i < end; ++i) {
            const QChar c = html.at(i);
            // For example, "<font  \r\n color=red>" becomes "<font color=red>".
            if (IsHtmlSpace(c)) {
                if (!inRun)
                    result.append(u' ');
                inRun = true;
            } else {
                result.append(c);
                inRun = false;
            }
        }
        // The '>' is copied with the next chunk, and the next search starts from it.
        copied = end;
    }
    result.append(QStringView(html).mid(copied));
    return result;
}
