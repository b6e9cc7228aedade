#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

// A parsed project file in INI form. Section and key names match without
// case; when a section or a key occurs twice, the first occurrence wins.
// Lines are trimmed of blanks and control characters, ";" starts a comment.
class TIniFile {
public:
    // How FromBytes turned the bytes into text.
    enum class Decoded {
        Text,      // made by FromText
        Utf16Mark, // UTF-16LE or UTF-16BE after its byte-order mark
        Utf8Mark,  // UTF-8 after its byte-order mark
        Utf8,      // no mark, and the bytes are valid UTF-8 throughout
        Ansi,      // no mark and not UTF-8: the system ANSI code page
    };

    TIniFile();
    ~TIniFile();
    TIniFile(TIniFile&&) noexcept;
    TIniFile& operator=(TIniFile&&) noexcept;

    // A byte-order mark chooses the encoding and is skipped; without one,
    // bytes that are valid UTF-8 are read as UTF-8 (a file saved by any
    // editor of today), others in the system ANSI code page.
    static TIniFile FromBytes(const QByteArray& bytes);
    static TIniFile FromText(QString text);
    // Text already decoded from bytes in the way `decoded` says.
    static TIniFile FromText(QString text, Decoded decoded);

    Decoded DecodedAs() const { return m_decoded; }
    bool HadByteOrderMark() const { return m_decoded == Decoded::Utf16Mark || m_decoded == Decoded::Utf8Mark; }
    // The whole decoded text.
    const QString& Text() const;

    bool HasSection(QStringView section) const;
    bool HasKey(QStringView section, QStringView key) const;
    QString ReadString(QStringView section, QStringView key, const QString& defaultValue) const;
    // Decimal with optional sign; "0x.." (three characters or more) and "$.." are hexadecimal.
    // An empty or malformed value gives the default.
    int ReadInteger(QStringView section, QStringView key, int defaultValue) const;
    // An integer that is true when not 0.
    bool ReadBool(QStringView section, QStringView key, bool defaultValue) const;

    // Calls visit(key) for every key of a section, in file order.
    template <typename Visit>
    void ForEachKey(QStringView section, Visit visit) const
    {
        for (QStringView key : keys(section))
            visit(key);
    }

    // Calls visit(key, value) for every key line of a section in file
    // order, a key that repeats as often as it occurs (the first is the one
    // the readers above see): a list's one pass, the lines cut as it goes,
    // without indexing the section.
    template <typename Visit>
    void ForEachLine(QStringView section, Visit visit) const
    {
        const int number = sectionNumber(section);
        if (number >= 0)
            walkSection(number, visit);
    }

    // Whether `text` begins with `prefix`, ASCII letters compared without case.
    static bool StartsWithFolded(QStringView text, QStringView prefix);

    static bool ParseInteger(QStringView text, int& value);

private:
    struct Data;
    const QStringView* find(QStringView section, QStringView key) const;
    // The number of a section, the file cut into lines only as far as
    // needed to find it; -1 when the file has none of that name.
    int sectionNumber(QStringView section) const;
    const std::vector<QStringView>& keys(QStringView section) const;
    // The section's body in the text, from after its header to the next one.
    qsizetype sectionBegin(int number) const;
    // Calls visit(key, value) for the key lines from `pos` on, up to the
    // next section header; returns that header's position (or the text's end).
    template <typename Visit>
    static qsizetype walkLines(QStringView text, qsizetype pos, Visit visit);
    template <typename Visit>
    void walkSection(int number, Visit visit) const
    {
        walked(walkLines(text(), sectionBegin(number), visit));
    }
    // Where a walk of a section stopped: the lines before are cut.
    void walked(qsizetype end) const;
    QStringView text() const;
    // The line at `pos`, trimmed, where the next one starts and where in
    // `text` its first "=" is (-1 for none).
    static QStringView lineAt(QStringView text, qsizetype pos, qsizetype& next, qsizetype& equals);
    static bool isHeader(QStringView line) { return line.size() >= 2 && line.front() == u'[' && line.back() == u']'; }
    // A key line's key and value, `equals` the place of its first "=" in the line.
    static bool splitKeyLine(QStringView line, qsizetype equals, QStringView& key, QStringView& value);

    std::unique_ptr<Data> d;
    Decoded m_decoded = Decoded::Text;
    mutable bool m_lastSectionValid = false;
    mutable QString m_lastSectionName;
    mutable int m_lastSection = -1;
};

template <typename Visit>
qsizetype TIniFile::walkLines(QStringView text, qsizetype pos, Visit visit)
{
    while (pos < text.size()) {
        qsizetype next = 0;
        qsizetype equals = 0;
        const QStringView line = lineAt(text, pos, next, equals);
        if (isHeader(line))
            return pos;
        pos = next;
        QStringView key;
        QStringView value;
        if (equals >= 0 && splitKeyLine(line, equals - (line.utf16() - text.utf16()), key, value))
            visit(key, value);
    }
    return text.size();
}
