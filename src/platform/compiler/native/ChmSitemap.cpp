/*
 * Reads the two things the compiler needs from a sitemap: the parameters of its site-properties
 * object and the keyword entries of an index. Both scan the bytes as Latin-1 text with one shared
 * tag pattern that finds only ul, object and param tags, opening or closing. Attribute pulls
 * values out as the file's original bytes. Only the index reader decodes values, through
 * SitemapText, once it knows they are keyword texts or page names; property values stay as
 * written.
 */
#include "ChmSitemap.h"

#include "CodePages.h"
#include "Entities.h"

#include <QRegularExpression>

namespace {

// The tags a sitemap is made of; Latin-1 keeps every byte one character.
const QRegularExpression& SitemapTag()
{
    // Group 1 is the slash of a closing tag, group 2 the tag name and group 3 everything up to the
    // '>'; the \b keeps longer names such as <ulist> or <objects> from matching.
    static const QRegularExpression tag(QStringLiteral("<\\s*(/?)\\s*(ul|object|param)\\b([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    return tag;
}

enum class EAttribute { Type, Name, Value };

// An attribute's value in double, single or no quotes; empty when absent.
// The patterns are made once: an index of 20,000 pages asks tens of
// thousands of times.
QByteArray Attribute(const QString& attributes, EAttribute which)
{
    const auto pattern = [](const char* name) {
        return QRegularExpression(
            QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))").arg(QLatin1String(name)),
            QRegularExpression::CaseInsensitiveOption);
    };
    // Indexed by EAttribute, so the enum's order must match this array's.
    static const QRegularExpression patterns[] = {pattern("type"), pattern("name"), pattern("value")};
    const QRegularExpressionMatch match = patterns[int(which)].match(attributes);
    if (!match.hasMatch())
        return QByteArray();
    // Only one of the three alternatives captures, and the first group that started is the value;
    // value="" starts a group with empty text and so returns empty, like a missing attribute.
    for (int group = 1; group <= 3; ++group)
        if (match.capturedStart(group) >= 0)
            return match.captured(group).toLatin1();
    return QByteArray();
}

QString SitemapText(const QByteArray& bytes, int codePage)
{
    QString text;
    // UTF-8 is used only when the whole value is valid UTF-8, otherwise the help's code page.
    // Entities are decoded after either way, so "&amp;" becomes "&" whichever way the bytes were
    // read.
    if (!DecodeValidUtf8(bytes, text))
        text = AnsiToText(bytes, codePage);
    return DecodeEntities(text);
}

} // namespace

QHash<QByteArray, QByteArray> ChmSiteProperties(const QByteArray& sitemap)
{
    QHash<QByteArray, QByteArray> properties;
    const QString text = QString::fromLatin1(sitemap);
    bool inProperties = false;
    for (auto tags = SitemapTag().globalMatch(text); tags.hasNext();) {
        const QRegularExpressionMatch tag = tags.next();
        const QString name = tag.captured(2).toLower();
        const bool closing = !tag.captured(1).isEmpty();
        if (name == QLatin1String("object")) {
            // Only the first text/site properties object counts: its closing tag ends the scan,
            // and params outside it are skipped.
            if (inProperties && closing)
                break;
            // Any other object, or the closing tag of one, turns collection off.
            inProperties = !closing && Attribute(tag.captured(3), EAttribute::Type).toLower()
                == "text/site properties";
        } else if (inProperties && name == QLatin1String("param")) {
            // Names are folded to lower case; a repeated name keeps its last value, since
            // QHash::insert replaces.
            properties.insert(Attribute(tag.captured(3), EAttribute::Name).toLower(),
                              Attribute(tag.captured(3), EAttribute::Value));
        }
    }
    return properties;
}

QList<TChmIndexEntry> ChmIndexEntries(const QByteArray& index, int codePage)
{
    QList<TChmIndexEntry> entries;
    const QString text = QString::fromLatin1(index);
    int depth = -1; // the outermost list holds the top level
    bool inEntry = false;
    TChmIndexEntry entry;
    for (auto tags = SitemapTag().globalMatch(text); tags.hasNext();) {
        const QRegularExpressionMatch tag = tags.next();
        const QString name = tag.captured(2).toLower();
        const bool closing = !tag.captured(1).isEmpty();
        if (name == QLatin1String("ul")) {
            // Closing more lists than were opened stays at -1, so stray </ul> tags cannot push
            // later keywords below level 0. Example: <ul> A <ul> B gives A depth 0 and B depth 1.
            depth = closing ? qMax(-1, depth - 1) : depth + 1;
        } else if (name == QLatin1String("object")) {
            if (closing) {
                // An entry is kept only at its closing tag and only with a keyword; an object
                // opened before the previous one closed discards the previous one when entry is
                // reset.
                if (inEntry && !entry.Keyword.isEmpty())
                    entries.append(entry);
                inEntry = false;
            } else {
                // Objects of any other type turn inEntry off, so their params are ignored.
                inEntry = Attribute(tag.captured(3), EAttribute::Type).toLower() == "text/sitemap";
                entry = TChmIndexEntry();
                entry.Depth = qMax(0, depth);
            }
        } else if (inEntry) {
            const QByteArray param = Attribute(tag.captured(3), EAttribute::Name).toLower();
            const QString value = SitemapText(Attribute(tag.captured(3), EAttribute::Value), codePage);
            // The first name is the keyword; later ones name the pages.
            if (param == "name" && entry.Keyword.isEmpty())
                entry.Keyword = value.simplified();
            else if (param == "local" && !value.trimmed().isEmpty())
                entry.Locals.append(value.trimmed().toUtf8());
            else if (param == "see also")
                entry.SeeAlso = value.simplified();
        }
    }
    return entries;
}
