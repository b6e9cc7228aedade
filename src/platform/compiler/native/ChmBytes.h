#pragma once

#include <QByteArray>

// Little-endian integers as the help file's tables store them.
inline void PutWord(QByteArray& out, quint16 value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

inline void PutDword(QByteArray& out, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

inline void PutQword(QByteArray& out, quint64 value)
{
    PutDword(out, quint32(value));
    PutDword(out, quint32(value >> 32));
}

// A number of a project or sitemap value, "0x" for hexadecimal; false, and
// `value` left alone, when it is not one.
inline bool ReadChmNumber(const QByteArray& field, quint32& value)
{
    const QByteArray text = field.trimmed();
    if (text.isEmpty())
        return false;
    bool ok = false;
    const qint64 number = text.startsWith("0x") || text.startsWith("0X") ? text.mid(2).toLongLong(&ok, 16)
                                                                         : text.toLongLong(&ok, 10);
    if (ok)
        value = quint32(number);
    return ok;
}
