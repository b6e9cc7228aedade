#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// What the compiler reads of a sitemap file (".hhc" contents, ".hhk" index).

// The parameters of the sitemap's "text/site properties" object, by their
// name in lower case, values as written.
QHash<QByteArray, QByteArray> ChmSiteProperties(const QByteArray& sitemap);

// A keyword of an index file at its level of the keyword tree.
struct TChmIndexEntry {
    QString Keyword;          // this level's text
    int Depth = 0;            // 0 for a keyword at the top level
    QList<QByteArray> Locals; // the pages it names, as written, entities decoded
    QString SeeAlso;          // the keyword it refers to instead of pages
};

// The keywords of an index file in the order it lists them; texts are read as
// UTF-8 when valid, otherwise in `codePage`, with entities decoded.
QList<TChmIndexEntry> ChmIndexEntries(const QByteArray& index, int codePage);
