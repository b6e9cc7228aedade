/*
 * Turns a page's HTML into the text a reader sees, and that text into words, in one left-to-right
 * scan without a document tree. PageText appends each decoded text run, lets inline tags vanish so
 * their neighbours join, adds a line break for block tags, and jumps over hidden elements to their
 * end tag. SplitWords cuts the result at Unicode word boundaries, and IsCheckableWord judges one
 * word by its characters alone.
 */
#include "PageWords.h"

#include "Entities.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>

namespace {

// Elements whose content a reader never sees as text.
const QSet<QString>& skippedElements()
{
    static const QSet<QString> names{
        QStringLiteral("script"), QStringLiteral("style"), QStringLiteral("noscript"), QStringLiteral("template"),
        QStringLiteral("head"), QStringLiteral("title"), QStringLiteral("textarea"), QStringLiteral("select"),
        QStringLiteral("object"), QStringLiteral("iframe")};
    return names;
}

// Elements that end the words before them and start new ones.
const QSet<QString>& blockElements()
{
    // Both the opening and the closing tag add a line break, so "a</p>b" gives two words; names
    // are lower-cased before they are looked up here.
    static const QSet<QString> names{
        QStringLiteral("address"), QStringLiteral("article"), QStringLiteral("aside"), QStringLiteral("blockquote"),
        QStringLiteral("body"), QStringLiteral("br"), QStringLiteral("caption"), QStringLiteral("center"),
        QStringLiteral("dd"), QStringLiteral("dir"), QStringLiteral("div"), QStringLiteral("dl"), QStringLiteral("dt"),
        QStringLiteral("fieldset"), QStringLiteral("figcaption"), QStringLiteral("figure"), QStringLiteral("footer"),
        QStringLiteral("form"), QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"),
        QStringLiteral("h5"), QStringLiteral("h6"), QStringLiteral("header"), QStringLiteral("hr"), QStringLiteral("img"),
        QStringLiteral("li"), QStringLiteral("main"), QStringLiteral("menu"), QStringLiteral("nav"), QStringLiteral("ol"),
        QStringLiteral("p"), QStringLiteral("pre"), QStringLiteral("section"), QStringLiteral("table"),
        QStringLiteral("tbody"), QStringLiteral("td"), QStringLiteral("tfoot"), QStringLiteral("th"),
        QStringLiteral("thead"), QStringLiteral("tr"), QStringLiteral("ul"), QStringLiteral("html")};
    return names;
}

bool isNameStart(QChar ch)
{
    return ch.isLetter();
}

// The index just past the '>' of the tag starting at `start`, quotes
// respected; the text's end when it has none.
qsizetype tagEnd(const QString& html, qsizetype start)
{
    // Set inside a quoted value, where '>' does not end the tag: <a title="x>y"> ends after its
    // last '>'.
    QChar quote;
    for (qsizetype i = start + 1; i < html.size(); ++i) {
        const QChar ch = html[i];
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == u'"' || ch == u'\'') {
            quote = ch;
        } else if (ch == u'>') {
            return i + 1;
        }
    }
    return html.size();
}

QString decodeText(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("&#[xX]([0-9A-Fa-f]{1,6});?"));
    QString decoded = text;
    if (decoded.contains(QLatin1String("&#"))) {
        QString out;
        qsizetype last = 0;
        for (auto it = hex.globalMatch(decoded); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            out += QStringView(decoded).mid(last, match.capturedStart() - last);
            const uint code = match.captured(1).toUInt(nullptr, 16);
            // Zero, or a code past U+10FFFF, becomes U+FFFD: "&#x41;" gives "A", and "&#x0;" gives
            // U+FFFD.
            const char32_t ch = code > 0 && code <= 0x10FFFF ? char32_t(code) : U'\uFFFD';
            out += QString::fromUcs4(&ch, 1);
            last = match.capturedEnd();
        }
        out += QStringView(decoded).mid(last);
        decoded = out;
    }
    // The text then goes through DecodeEntities, and every U+00A0 becomes a plain space so that a
    // no-break space separates words.
    return DecodeEntities(decoded).replace(QChar(0xA0), u' ');
}

} // namespace

QString PageText(const QString& html)
{
    QString text;
    qsizetype i = 0;
    const qsizetype n = html.size();
    while (i < n) {
        // Runs are decoded apart from the tag scan, so "&lt;b&gt;" becomes the text "<b>" and is
        // never taken for a tag.
        const qsizetype lt = html.indexOf(u'<', i);
        const qsizetype runEnd = lt < 0 ? n : lt;
        if (runEnd > i)
            text += decodeText(html.mid(i, runEnd - i));
        if (lt < 0)
            break;
        i = lt;
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype close = html.indexOf(QLatin1String("-->"), i + 4);
            // An unclosed comment drops the rest of the page.
            i = close < 0 ? n : close + 3;
            continue;
        }
        const bool closing = i + 1 < n && html[i + 1] == u'/';
        const qsizetype nameStart = i + (closing ? 2 : 1);
        // A '<' that cannot open a tag, as in "a < b", stays in the text. "<!" and "<?" open a tag
        // only when it is not closing, and their empty name is in neither list.
        if (nameStart >= n || !(isNameStart(html[nameStart]) || (!closing && (html[nameStart] == u'!' || html[nameStart] == u'?')))) {
            text += u'<';
            ++i;
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < n && (html[nameEnd].isLetterOrNumber() || html[nameEnd] == u'-' || html[nameEnd] == u':'))
            ++nameEnd;
        const QString name = html.mid(nameStart, nameEnd - nameStart).toLower();
        i = tagEnd(html, i);
        if (!closing && skippedElements().contains(name)) {
            // Everything up to the element's end tag, wherever its markup.
            static const auto endTag = [](const QString& tagName) {
                return QRegularExpression(QStringLiteral("</%1[\\s>/]").arg(tagName),
                                          QRegularExpression::CaseInsensitiveOption);
            };
            const QRegularExpressionMatch match = endTag(name).match(html, i);
            // Without an end tag the rest of the page is dropped; the line break keeps the words
            // on either side of the element apart.
            i = match.hasMatch() ? tagEnd(html, match.capturedStart()) : n;
            text += u'\n';
            continue;
        }
        if (blockElements().contains(name))
            text += u'\n';
    }
    return text;
}

QStringList SplitWords(const QString& text)
{
    QStringList words;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    qsizetype start = -1;
    // The finder starts at position 0, so the reasons at the text's start are read before the
    // first move; toNextBoundary returns -1 past the end.
    for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary()) {
        const QTextBoundaryFinder::BoundaryReasons reasons = finder.boundaryReasons();
        // An item is closed before a new one opens at the same boundary. Text outside items, such
        // as spaces, is never kept.
        if ((reasons & QTextBoundaryFinder::EndOfItem) && start >= 0) {
            words << text.mid(start, at - start);
            start = -1;
        }
        if (reasons & QTextBoundaryFinder::StartOfItem)
            start = at;
    }
    return words;
}

bool IsCheckableWord(const QString& word)
{
    // Size counts UTF-16 units, so a single character outside the Basic Multilingual Plane passes
    // this check.
    if (word.size() < 2)
        return false;
    for (QChar ch : word) {
        const ushort code = ch.unicode();
        // These are the four ASCII punctuation ranges, and one character outside them is enough:
        // "?!" is refused, while "42" and "'s" are kept.
        const bool punctuation = (code >= 33 && code <= 47) || (code >= 58 && code <= 64) || (code >= 91 && code <= 96)
            || (code >= 123 && code <= 126);
        if (!punctuation)
            return true;
    }
    return false;
}
