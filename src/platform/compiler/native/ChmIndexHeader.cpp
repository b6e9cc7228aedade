/*
 * Builds the fixed-size index header from the contents file's site properties. Text properties go
 * into the string table and only their offsets are stored, while numeric ones are parsed from
 * decimal or "0x" hex. The 80 bytes of fields are zero-padded to ChmIndexHeaderSize before the
 * stamp is computed. The stamp is then written over the placeholder at offset 4, so the padding
 * must come first.
 */
#include "ChmIndexHeader.h"

#include "ChmBytes.h"
#include "TChmStringTable.h"

namespace {

const QByteArray Signature("T#SM");

} // namespace

quint32 ChmIndexHeaderStamp(const QByteArray& header)
{
    // Each byte from offset 8 on is XORed in and then multiplied. The signature and the stamp
    // itself are skipped, so writing the stamp does not change its own input.
    quint32 hash = 2166136261u;
    for (qsizetype n = 8; n < header.size(); ++n) {
        hash ^= quint8(header[n]);
        hash *= 16777619u;
    }
    return hash;
}

QByteArray ChmIndexHeader(const QHash<QByteArray, QByteArray>& siteProperties, TChmStringTable& strings,
                          quint32 topicCount)
{
    const auto text = [&](const char* name) {
        const QByteArray value = siteProperties.value(name).trimmed();
        // An absent or blank property stores 0 and adds nothing to the string table.
        return value.isEmpty() ? 0 : strings.Add(value);
    };
    const auto number = [&](const char* name) {
        quint32 value = 0;
        // A missing or unreadable number stays 0, because ReadChmNumber leaves `value` alone on
        // failure.
        ReadChmNumber(siteProperties.value(name), value);
        return value;
    };

    QByteArray out = Signature;
    PutDword(out, 0); // the stamp, set below
    PutDword(out, 1);
    PutDword(out, topicCount);
    PutDword(out, 0);
    PutDword(out, text("imagelist"));
    PutDword(out, 0);
    // Only "Folder", in any case, gives 1.
    PutDword(out, siteProperties.value("imagetype").trimmed().compare("Folder", Qt::CaseInsensitive) == 0 ? 1 : 0);
    PutDword(out, number("background"));
    PutDword(out, number("foreground"));
    PutDword(out, text("font"));
    PutDword(out, number("window styles"));
    PutDword(out, number("exwindow styles"));
    PutDword(out, 0);
    PutDword(out, text("framename"));
    PutDword(out, text("windowname"));
    PutDword(out, 0); // information types
    PutDword(out, 0);
    PutDword(out, 0); // merged files
    PutDword(out, 0);
    out.append(ChmIndexHeaderSize - out.size(), '\0');
    // A stamp of the rest, which "/#SYSTEM" repeats.
    QByteArray stamp;
    PutDword(stamp, ChmIndexHeaderStamp(out));
    // Replaces the zero dword written at offset 4.
    out.replace(Signature.size(), stamp.size(), stamp);
    return out;
}
