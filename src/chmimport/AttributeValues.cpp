/*
 * Scans a page once for tags and attribute values, with a callback deciding what replaces each
 * value. Walk serves both entry points: RewriteAttributeValues gives it an output string, while
 * ForEachAttributeValue gives none and passes a callback that only looks. Output is built lazily
 * from the first change; until then nothing is copied, and an unchanged page is returned as the
 * same string.
 */
#include "AttributeValues.h"

#include "HtmlScanning.h"

namespace {

// Walks the tags; `copy`, when given, receives the page with the values
// rewritten (copied in runs between the places that change).
void Walk(const QString& page, const TValueRewrite& value, const TTagEnd& tagEnd, TWantedAttribute wanted, QString* copy)
{
    const QStringView text(page);
    const qsizetype n = page.size();
    qsizetype copied = 0;
    // The copy is made from the first change on: most pages keep their links.
    bool changed = false;
    // Appends the untouched run from copied up to upTo, then insert, and moves copied to upTo; the
    // caller may move copied further to skip replaced text.
    const auto putOut = [&](qsizetype upTo, QStringView insert) {
        if (copy == nullptr)
            return;
        if (!changed)
            copy->reserve(n + n / 16);
        changed = true;
        copy->append(text.mid(copied, upTo - copied));
        copy->append(insert);
        copied = upTo;
    };
    qsizetype at = 0;
    while (at < n) {
        const qsizetype lt = page.indexOf(QLatin1Char('<'), at);
        if (lt < 0)
            break;
        at = lt + 1;
        qsizetype tagStart = -1;
        qsizetype tagLength = 0;
        qsizetype attributeStart = -1;
        qsizetype attributeLength = 0;
        bool readingTagName = true;
        while (at < n) {
            const QChar c = page[at];
            if (c == QLatin1Char('>')) {
                ++at;
                if (tagEnd) {
                    // Text from tagEnd goes right after the '>' just passed; a tag with no name
                    // passes an empty view.
                    const QString insert = tagEnd(text.mid(std::max<qsizetype>(tagStart, 0), tagLength));
                    if (!insert.isEmpty())
                        putOut(at, insert);
                }
                break;
            }
            if (c == QLatin1Char('=')) {
                ++at;
                QChar quote;
                if (at < n && (page[at] == QLatin1Char('"') || page[at] == QLatin1Char('\''))) {
                    quote = page[at];
                    ++at;
                }
                qsizetype end = at;
                while (end < n) {
                    const QChar v = page[end];
                    if (v == QLatin1Char('>') || (quote.isNull() ? IsScanWhitespace(v) : v == quote))
                        break;
                    ++end;
                }
                const QStringView attribute = text.mid(std::max<qsizetype>(attributeStart, 0), attributeLength);
                // Without wanted, every attribute is passed.
                if (wanted == nullptr || wanted(attribute)) {
                    const QString original = page.mid(at, end - at);
                    const QString rewritten = value(text.mid(std::max<qsizetype>(tagStart, 0), tagLength), attribute, original);
                    if (copy != nullptr && rewritten != original) {
                        putOut(at, rewritten);
                        // Skips the original value so it is not copied after its replacement; the
                        // quotes around it stay.
                        copied = end;
                    }
                }
                readingTagName = false;
                attributeStart = -1;
                attributeLength = 0;
                at = end;
                // Steps past the closing quote or the whitespace that ended the value, but leaves
                // a '>' for the loop to end the tag.
                if (at < n && page[at] != QLatin1Char('>'))
                    ++at;
                continue;
            }
            ++at;
            // Whitespace ends the tag name only once a name has begun, so '< a' is read as 'a'; it
            // always ends an attribute name.
            if (IsScanWhitespace(c)) {
                if (tagLength > 0)
                    readingTagName = false;
                attributeStart = -1;
                attributeLength = 0;
            } else if (readingTagName) {
                if (tagStart < 0)
                    tagStart = at - 1;
                ++tagLength;
            } else {
                if (attributeStart < 0)
                    attributeStart = at - 1;
                ++attributeLength;
            }
        }
    }
    // With no change, the assignment shares the page's data through Qt's implicit sharing instead
    // of copying the characters.
    if (copy != nullptr && changed)
        copy->append(text.mid(copied));
    else if (copy != nullptr)
        *copy = page;
}

} // namespace

QString RewriteAttributeValues(const QString& page, const TValueRewrite& value, const TTagEnd& tagEnd,
                               TWantedAttribute wanted)
{
    QString out;
    Walk(page, value, tagEnd, wanted, &out);
    return out;
}

void ForEachAttributeValue(const QString& page, const TValueVisit& visit, TWantedAttribute wanted)
{
    Walk(page, [&](QStringView tag, QStringView attribute, const QString& value) {
        visit(tag, attribute, value);
        // The value is returned unchanged, and with no output nothing is written.
        return value;
    }, nullptr, wanted, nullptr);
}
