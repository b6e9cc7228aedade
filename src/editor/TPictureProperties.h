#pragma once

#include <QString>
#include <QStringList>

class IHTMLElement;

// What the picture-properties dialog ("图片属性") edits on an "IMG": its
// source, alternative text, alignment, border and spacings. Only what was
// changed is written, so a dialog confirmed untouched leaves the page as it
// was to the byte.
class TPictureProperties {
public:
    // The alignment choices, in the dialog's order: captions and the values
    // written ("" for the first, "默认": no attribute).
    struct TAlignment {
        QString Caption;
        QString Value;
    };
    static const QList<TAlignment>& Alignments();
    // The entry an "align" value selects: 0 for none, -1 for a value not
    // among them.
    static int AlignmentOf(const QString& value);
    // The tool buttons' Tags, in their order: each selects the entry of its Tag.
    static const QList<int>& AlignmentButtonTags();
    // Border and spacings: 0 to 99999.
    static constexpr int LargestNumber = 99999;

    QString Source;   // "src"
    QString Alt;      // "alt"
    int Alignment = 0; // entry of Alignments(), -1 none
    QString Border;   // "border"
    QString HSpace;   // "hspace", "0" written as "-1"
    QString VSpace;   // "vspace"

    bool operator==(const TPictureProperties&) const = default;

    static TPictureProperties Read(IHTMLElement& picture);
    // The values that differ from `read` (what Read gave for this picture)
    // go into it; an empty border or spacing takes its attribute out.
    void Write(IHTMLElement& picture, const TPictureProperties& read) const;
};
