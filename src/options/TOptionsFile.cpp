/*
 * Holds an INI-style text file as a list of lines, each with its text and its own line ending.
 * Because of this, ToBytes gives back exactly the bytes FromBytes took when nothing was written.
 * Every lookup scans those lines: sectionStart finds the first header of a name, sectionEnd finds
 * the next header, and keyLine finds the first matching key between them. Reads and writes all go
 * through keyLine. Writes change or insert single lines, and new lines take their endings from the
 * file's own style.
 */
#include "TOptionsFile.h"

#include <QStringDecoder>

namespace {

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TOptionsFile TOptionsFile::FromBytes(const QByteArray& bytes, QString* damage)
{
    // Every rejection gives an empty file and sets damage when asked for, so a caller never sees a
    // half-read file.
    const auto damaged = [damage](const QString& why) {
        if (damage)
            *damage = why;
        return TOptionsFile();
    };
    if (damage)
        damage->clear();
    if (bytes.size() > MaxFileSize)
        return damaged(QStringLiteral("the file is too large"));
    TOptionsFile file;
    QByteArrayView rest(bytes);
    // The mark is remembered so that ToBytes puts it back.
    if (rest.startsWith("\xEF\xBB\xBF")) {
        file.m_byteOrderMark = true;
        rest = rest.sliced(3);
    }
    // Control bytes other than tab, CR and LF, and DEL as well, reject the whole file before any
    // line is split.
    for (const char c : rest) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F)
            return damaged(QStringLiteral("it holds bytes that are not text"));
    }
    // Splits on LF. A CR just before the LF joins the ending, while a CR anywhere else stays in
    // the text. A file that ends with LF gets no empty last line, and a last line without LF has
    // an empty Ending, so ToBytes rebuilds either form.
    while (!rest.isEmpty()) {
        qsizetype end = rest.indexOf('\n');
        TLine line;
        QByteArrayView text;
        if (end < 0) {
            text = rest;
            rest = {};
        } else {
            text = rest.first(end);
            rest = rest.sliced(end + 1);
            line.Ending = "\n";
            if (text.endsWith('\r')) {
                text.chop(1);
                line.Ending = "\r\n";
            }
        }
        if (text.size() > MaxLineLength)
            return damaged(QStringLiteral("a line is too long"));
        // A fresh stateless decoder is used for each line, so hasError reflects that line alone.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        line.Text = decoder(text);
        if (decoder.hasError())
            return damaged(QStringLiteral("it is not UTF-8 text"));
        file.m_lines.append(line);
    }
    return file;
}

QByteArray TOptionsFile::ToBytes() const
{
    QByteArray bytes = m_byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const TLine& line : m_lines)
        bytes += line.Text.toUtf8() + line.Ending;
    return bytes;
}

bool TOptionsFile::isSection(const QString& text, QString* name)
{
    const QString trimmed = text.trimmed();
    // Example: "  [ General ]  " is a header named "General". "[]" is also a header, with an empty
    // name.
    if (!trimmed.startsWith(QLatin1Char('[')) || !trimmed.endsWith(QLatin1Char(']')))
        return false;
    if (name)
        *name = trimmed.mid(1, trimmed.size() - 2).trimmed();
    return true;
}

bool TOptionsFile::isKey(const QString& text, QString* key, QString* value)
{
    const QString trimmed = text.trimmed();
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    // A line needs an '=' after at least one character and must not start with ';' or '#', so "=x"
    // and "; a=b" are not keys. Key and value are both trimmed: "a = b " reads as a and b.
    if (equals <= 0 || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
        return false;
    if (key)
        *key = trimmed.left(equals).trimmed();
    if (value)
        *value = trimmed.mid(equals + 1).trimmed();
    return true;
}

int TOptionsFile::sectionStart(const QString& section) const
{
    QString name;
    // Only the first header of a name counts, so the keys of a repeated section are never seen.
    for (int n = 0; n < m_lines.size(); ++n)
        if (isSection(m_lines[n].Text, &name) && SameName(name, section))
            return n;
    return -1;
}

int TOptionsFile::sectionEnd(int start) const
{
    int n = start + 1;
    // A section runs to the next header or to the end of the file. Blank and comment lines inside
    // it belong to it.
    while (n < m_lines.size() && !isSection(m_lines[n].Text))
        ++n;
    return n;
}

int TOptionsFile::keyLine(const QString& section, const QString& key) const
{
    const int start = sectionStart(section);
    if (start < 0)
        return -1;
    QString name;
    for (int n = start + 1, end = sectionEnd(start); n < end; ++n)
        if (isKey(m_lines[n].Text, &name) && SameName(name, key))
            return n;
    return -1;
}

bool TOptionsFile::HasSection(const QString& section) const
{
    return sectionStart(section) >= 0;
}

bool TOptionsFile::HasKey(const QString& section, const QString& key) const
{
    return keyLine(section, key) >= 0;
}

QString TOptionsFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const int n = keyLine(section, key);
    QString value;
    if (n < 0 || !isKey(m_lines[n].Text, nullptr, &value))
        return defaultValue;
    return value;
}

int TOptionsFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    // The trimmed value is parsed in base 10. An empty, missing or non-numeric value gives the
    // default.
    const int value = ReadString(section, key).toInt(&ok);
    return ok ? value : defaultValue;
}

bool TOptionsFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any integer but 0 is true. Text such as "yes" does not parse and gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QStringList TOptionsFile::Keys(const QString& section) const
{
    QStringList keys;
    const int start = sectionStart(section);
    if (start < 0)
        return keys;
    QString name;
    for (int n = start + 1, end = sectionEnd(start); n < end; ++n)
        if (isKey(m_lines[n].Text, &name))
            keys.append(name);
    return keys;
}

QByteArray TOptionsFile::lineEnding() const
{
    // New lines copy the first ending found, so a CRLF file stays CRLF. An empty file, or one made
    // of a single unterminated line, gets LF.
    for (const TLine& line : m_lines)
        if (!line.Ending.isEmpty())
            return line.Ending;
    return QByteArrayLiteral("\n");
}

void TOptionsFile::insertLine(int at, const QString& text)
{
    // The line before a new one ends, even when it was the file's last.
    if (at > 0 && m_lines[at - 1].Ending.isEmpty())
        m_lines[at - 1].Ending = lineEnding();
    m_lines.insert(at, {text, lineEnding()});
}

void TOptionsFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const int n = keyLine(section, key);
    if (n >= 0) {
        QString name, old;
        // The rewritten line keeps the file's spelling of the key but loses any spaces around '='
        // and any leading indent.
        isKey(m_lines[n].Text, &name, &old);
        if (old != value)
            m_lines[n].Text = name + QLatin1Char('=') + value;
        return;
    }
    int start = sectionStart(section);
    if (start < 0) {
        // A new section is set off by one blank line unless the file is empty or already ends with
        // a blank line. Its header goes at the end of the file.
        if (!m_lines.isEmpty() && !m_lines.back().Text.trimmed().isEmpty())
            insertLine(m_lines.size(), QString());
        insertLine(m_lines.size(), QLatin1Char('[') + section + QLatin1Char(']'));
        start = m_lines.size() - 1;
    }
    // After the section's last line that is not blank.
    int at = sectionEnd(start);
    // Example: with [A], x=1, a blank line and [B], the end is 3, and backing over the blank gives
    // 2. The new key follows x=1 and the blank line stays before [B].
    while (at - 1 > start && m_lines[at - 1].Text.trimmed().isEmpty())
        --at;
    insertLine(at, key + QLatin1Char('=') + value);
}

void TOptionsFile::WriteInteger(const QString& section, const QString& key, int value)
{
    // "010" stays when it still reads as 10.
    if (!HasKey(section, key) || ReadInteger(section, key, value + 1) != value)
        WriteString(section, key, QString::number(value));
}

void TOptionsFile::WriteBool(const QString& section, const QString& key, bool value)
{
    // Reading with !value as the default forces a write when the value is missing or not a number.
    // A stored "2" already reads as true, so it stays when writing true.
    if (!HasKey(section, key) || ReadBool(section, key, !value) != value)
        WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TOptionsFile::DeleteKey(const QString& section, const QString& key)
{
    // Only the first matching line in the first section of that name is removed.
    const int n = keyLine(section, key);
    if (n >= 0)
        m_lines.removeAt(n);
}

void TOptionsFile::EraseSection(const QString& section)
{
    const int start = sectionStart(section);
    // Removes the header and every line up to the next header, blank and comment lines included.
    if (start >= 0)
        m_lines.remove(start, sectionEnd(start) - start);
}
