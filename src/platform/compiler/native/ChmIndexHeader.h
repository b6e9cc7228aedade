#pragma once

#include <QByteArray>
#include <QHash>

class TChmStringTable;

// The "/#IDXHDR" object (4 KiB; "/#SYSTEM" holds a copy): how the viewer
// draws the contents and the index, from the contents file's site properties
// (by lower-case name), with its texts in `strings`.
constexpr int ChmIndexHeaderSize = 4096;
QByteArray ChmIndexHeader(const QHash<QByteArray, QByteArray>& siteProperties, TChmStringTable& strings,
                          quint32 topicCount);
// The stamp at the header's offset 4, over the bytes after it.
quint32 ChmIndexHeaderStamp(const QByteArray& header);
