#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

// Builds the text of an INI file: "[section]" headers, "key=value" lines,
// CR LF after every line. Values are written as they are; a line break
// inside a value would start a new line, so it becomes a space.
class TIniWriter {
public:
    explicit TIniWriter(qsizetype expectedSize = 0) { m_text.resize(expectedSize); }
    // Hands the text to `sink` whenever `chunkSize` units are written, and
    // what is left on Flush: a file of megabytes is written as it is made,
    // from a buffer that stays in the cache, instead of being held whole.
    // The sink gets the buffer and how much of it is text; it may swap the
    // buffer for another to write on in (of any size).
    using Sink = std::function<void(QString& buffer, qsizetype size)>;
    TIniWriter(qsizetype chunkSize, Sink sink)
        : m_sink(std::move(sink))
    {
        m_text.resize(chunkSize);
        m_chunkSize = chunkSize;
    }
    void Flush();

    void Section(QStringView name);
    void EndSection() { appendParts({u"\r\n"}); }
    void Key(QStringView key, QStringView value);
    void Key(QStringView key, int value);
    void Key(QStringView key, bool value) { Key(key, value ? 1 : 0); }
    // Keeps a string literal from choosing the bool overload.
    void Key(QStringView key, const char16_t* value) { Key(key, QStringView(value)); }
    void Key(QStringView key, const QString& value) { Key(key, QStringView(value)); }

    // A key of the form name + "." + field + "." + n, as lists of entries use.
    template <typename Value>
    void IndexedKey(QStringView name, QStringView field, int n, const Value& value)
    {
        char16_t digits[12];
        appendParts({name, u".", field, u".", number(digits, n)});
        appendValue(value);
    }
    // One value of a list's entry: a text (a line break in it becomes a
    // space), a number, or a text whose line breaks (CR LF, CR or LF) are
    // written as `separator`.
    struct EntryValue {
        EntryValue(QStringView text)
            : text(text)
        {
        }
        EntryValue(const QString& text)
            : text(text)
        {
        }
        EntryValue(int number)
            : number(number)
            , isNumber(true)
        {
        }
        EntryValue(bool flag)
            : EntryValue(flag ? 1 : 0)
        {
        }
        EntryValue(QStringView text, QStringView separator)
            : text(text)
            , separator(separator)
        {
        }

        QStringView text;
        QStringView separator;
        int number = 0;
        bool isNumber = false;
    };
    // The lines keyStarts[i] + digits + "=" + values[i] of one entry of a
    // list, keyStarts[i] being name + "." + field + "." made once and n
    // already written as `digits`: a list of entries is most of a project
    // file, and each entry is written with one check of the room left.
    void IndexedKeys(const QString* keyStarts, QStringView digits, std::initializer_list<EntryValue> values);

    // The decimal digits of `value`, written at the end of `digits`.
    static QStringView Digits(char16_t (&digits)[12], int value) { return number(digits, value); }

    // The text written (with a sink: not yet handed to it).
    const QString& Text() const
    {
        m_text.truncate(m_size);
        return m_text;
    }

private:
    // The decimal digits of `value`, written at the end of `digits`.
    static QStringView number(char16_t (&digits)[12], int value);
    // Room for `units` more units (with a sink, the text before handed to it).
    void makeRoom(qsizetype units);
    // The parts one after the other, with one check of the room left: a
    // project file is hundreds of thousands of such lines.
    void appendParts(std::initializer_list<QStringView> parts);
    // "=" + value + CR LF, after a key.
    void appendValue(QStringView value);
    void appendValue(int value);
    void appendValue(bool value) { appendValue(value ? 1 : 0); }
    void appendValue(const QString& value) { appendValue(QStringView(value)); }

    // The text is written into room made ahead, in large steps: m_size is
    // how much of m_text holds it.
    mutable QString m_text;
    qsizetype m_size = 0;
    Sink m_sink;
    qsizetype m_chunkSize = 0;
};
