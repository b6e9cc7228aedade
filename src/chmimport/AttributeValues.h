#pragma once

#include <QString>
#include <functional>

// Walks the tags of a page the way the import rewrites links: text outside
// tags and the names inside them are copied as they come; each attribute
// value (quoted, or up to whitespace or ">") goes through `value`, which
// returns what is written in its place. `tagEnd` may return text to put
// after the ">" that ends a tag. Names are passed as written ("/a" for an
// end tag).
using TValueRewrite = std::function<QString(QStringView tagName, QStringView attributeName, const QString& value)>;
using TTagEnd = std::function<QString(QStringView tagName)>;
// `wanted`, when given, picks the attributes whose values are passed (the
// others are copied as they are, at no cost).
using TWantedAttribute = bool (*)(QStringView attributeName);
QString RewriteAttributeValues(const QString& page, const TValueRewrite& value, const TTagEnd& tagEnd = nullptr,
                               TWantedAttribute wanted = nullptr);
// The values alone, nothing copied.
using TValueVisit = std::function<void(QStringView tagName, QStringView attributeName, const QString& value)>;
void ForEachAttributeValue(const QString& page, const TValueVisit& visit, TWantedAttribute wanted = nullptr);
