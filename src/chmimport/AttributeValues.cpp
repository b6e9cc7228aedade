#include "AttributeValues.h"

#include "HtmlScanning.h"

QString RewriteAttributeValues(const QString& page, const TValueRewrite& value, const TTagEnd& tagEnd)
{
    QString out;
    out.reserve(page.size() + page.size() / 16);
    const qsizetype n = page.size();
    qsizetype at = 0;
    while (at < n) {
        const qsizetype lt = page.indexOf(QLatin1Char('<'), at);
        if (lt < 0) {
            out += QStringView(page).mid(at);
            break;
        }
        out += QStringView(page).mid(at, lt + 1 - at);
        at = lt + 1;
        QString tagName;
        QString attribute;
        bool readingTagName = true;
        const auto endTag = [&] {
            if (tagEnd)
                out += tagEnd(tagName);
        };
        while (at < n) {
            const QChar c = page[at];
            if (c == QLatin1Char('>')) {
                out += c;
                ++at;
                endTag();
                break;
            }
            if (c == QLatin1Char('=')) {
                out += c;
                ++at;
                QChar quote;
                if (at < n && (page[at] == QLatin1Char('"') || page[at] == QLatin1Char('\''))) {
                    quote = page[at];
                    out += quote;
                    ++at;
                }
                qsizetype end = at;
                while (end < n) {
                    const QChar v = page[end];
                    if (v == QLatin1Char('>') || (quote.isNull() ? IsScanWhitespace(v) : v == quote))
                        break;
                    ++end;
                }
                out += value(tagName, attribute, page.mid(at, end - at));
                readingTagName = false;
                attribute.clear();
                at = end;
                if (at < n && page[at] != QLatin1Char('>')) {
                    out += page[at];
                    ++at;
                }
                continue;
            }
            out += c;
            ++at;
            if (IsScanWhitespace(c)) {
                if (!tagName.isEmpty())
                    readingTagName = false;
                attribute.clear();
            } else if (readingTagName) {
                tagName += c;
            } else {
                attribute += c;
            }
        }
    }
    return out;
}
