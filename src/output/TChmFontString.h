#pragma once

#include <QList>
#include <QString>
#include <optional>

// The font strings of the HTML Help contents and index ("face,size,charset",
// for example ",8,0" or "Arial,10,134") as the window designer and its font
// dialog read and write them.
class TChmFontString {
public:
    // The font a sample list takes: face (empty when the string names none),
    // size (8 when not a number) and character set (0 when not a number).
    // None for strings of two pieces or fewer.
    struct TSample {
        QString Face;
        int Size = 8;
        int Charset = 0;
    };
    static std::optional<TSample> ParseSample(const QString& text);

    // The font dialog's character sets, each "number, blanks, name".
    static const QStringList& CharsetEntries();
    // An entry's number: its text up to the first blank.
    static QString CharsetNumber(const QString& entry);

    // The font dialog filled from a string: none for strings of two pieces or
    // fewer (the controls keep their values); the character-set entry is -1
    // when no entry has the string's number.
    struct TDialogFields {
        QString Face;
        QString Size;
        int CharsetIndex = -1;
    };
    static std::optional<TDialogFields> DialogFields(const QString& text);
    // The string the dialog confirms: face + "," + size + "," + the entry's
    // number (nothing after the comma for no entry). None when the size is
    // not a number, which leaves the string as it was.
    static std::optional<QString> Compose(const QString& face, const QString& size, int charsetIndex);
};
