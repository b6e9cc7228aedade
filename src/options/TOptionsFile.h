#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The user's options file as the lines it was read from: reading and
// writing values edits those lines in place, so keys and sections this
// version does not know (written by a newer one, or by hand) stay where
// they were, and a file written back without changes is byte-identical.
class TOptionsFile {
public:
    // Lines longer than this are not an options file's.
    static constexpr qsizetype MaxLineLength = 32 * 1024;
    static constexpr qsizetype MaxFileSize = 4 * 1024 * 1024;

    TOptionsFile() = default;
    // UTF-8 text, with or without a byte-order mark. Bytes that are not such
    // text (control characters, invalid UTF-8, an overlong line or file)
    // give an empty file and `damage` says why.
    static TOptionsFile FromBytes(const QByteArray& bytes, QString* damage = nullptr);
    QByteArray ToBytes() const;

    // Names compare without regard to case, values are trimmed.
    bool HasSection(const QString& section) const;
    bool HasKey(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    // The keys of a section in file order.
    QStringList Keys(const QString& section) const;

    // Sets a value: its line is rewritten only when the value differs; a new
    // key goes after the section's last key, a new section at the end.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);

private:
    struct TLine {
        QString Text;
        QByteArray Ending; // "\r\n", "\n" or nothing on the last line
    };
    // The first line of the section's header and one past its last line;
    // -1 when missing.
    int sectionStart(const QString& section) const;
    int sectionEnd(int start) const;
    int keyLine(const QString& section, const QString& key) const;
    static bool isSection(const QString& text, QString* name = nullptr);
    static bool isKey(const QString& text, QString* key = nullptr, QString* value = nullptr);
    QByteArray lineEnding() const;
    void insertLine(int at, const QString& text);

    QList<TLine> m_lines;
    bool m_byteOrderMark = false;
};
