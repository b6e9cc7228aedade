#pragma once

#include <QString>
#include <array>

class IHTMLElement;

// What the page-properties dialog ("页面属性") edits: the body's background
// picture, colours and margins. Read from the body, changed by the dialog,
// written back; only what was changed is written, so a page whose dialog
// was confirmed untouched stays as it was to the byte.
class TPageProperties {
public:
    // A value the author may switch on ("有背景图片", "背景色:", ...).
    struct TField {
        bool On = false;
        QString Text;
        bool operator==(const TField&) const = default;
    };
    // The colours, in the dialog's order, and the body attribute of each.
    enum Colour { Background, Text, Link, VisitedLink, ActiveLink, ColourCount };
    static QString ColourAttribute(int colour);
    // What a margin box holds: a number of pixels, 0 to 99999.
    static constexpr int LargestMargin = 99999;

    TField Picture;          // "background"
    bool FixedPicture = false; // "bgproperties" = "fixed"
    std::array<TField, ColourCount> Colours;
    TField TopMargin;        // "topmargin" and "marginheight"
    TField LeftMargin;       // "leftmargin" and "marginwidth"

    bool operator==(const TPageProperties&) const = default;

    static TPageProperties Read(IHTMLElement& body);
    // The values that differ from `read` (what Read gave for this body) go
    // into the body: a value switched off or empty takes its attribute out.
    // A value off writes nothing, whatever text it keeps.
    void Write(IHTMLElement& body, const TPageProperties& read) const;
};
