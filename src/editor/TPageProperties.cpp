/*
 * Moves page-wide settings between the body element's attributes and a TPageProperties value. Read
 * turns each attribute into an on/off field with its text. Write compares a dialog-edited copy
 * with what Read returned and touches only the attributes whose written value differs. A field's
 * written value is its text when it is on and nothing when it is off, so switching a field off or
 * clearing it takes its attribute out. Each margin goes to two attributes together.
 */
#include "TPageProperties.h"

#include "IHTMLElement.h"

namespace {

const QString BackgroundAttribute = QStringLiteral("background");
const QString FixedAttribute = QStringLiteral("bgproperties");
const QString Fixed = QStringLiteral("fixed");
const QString TopMarginAttribute = QStringLiteral("topmargin");
const QString TopMarginTwin = QStringLiteral("marginheight");
const QString LeftMarginAttribute = QStringLiteral("leftmargin");
const QString LeftMarginTwin = QStringLiteral("marginwidth");
// The margins a body has without attributes.
const QString UsualTopMargin = QStringLiteral("15");
const QString UsualLeftMargin = QStringLiteral("10");

TPageProperties::TField present(IHTMLElement& body, const QString& name)
{
    const QString value = body.getAttribute(name);
    // On means the attribute has text, so an empty attribute reads the same as a missing one.
    return {!value.isEmpty(), value};
}

// A margin left out reads as the usual one, and the usual one leaves the box off.
TPageProperties::TField margin(IHTMLElement& body, const QString& name, const QString& usual)
{
    // A body without topmargin reads {off, "15"}, and topmargin="15" reads the same, so the box
    // starts off in both cases.
    const QString value = body.hasAttribute(name) ? body.getAttribute(name) : usual;
    return {value != usual, value};
}

// What a field writes: its text, or nothing when off or empty.
QString written(const TPageProperties::TField& field)
{
    return field.On ? field.Text : QString();
}

bool changed(const TPageProperties::TField& now, const TPageProperties::TField& read)
{
    // Comparing written values ignores text kept behind a switched-off box: {off, "20"} against
    // {off, "15"} counts as no change.
    return written(now) != written(read);
}

void put(IHTMLElement& body, const QString& name, const TPageProperties::TField& field)
{
    // An on field with empty text removes the attribute, just as an off one does.
    if (!written(field).isEmpty())
        body.setAttribute(name, field.Text);
    else
        body.removeAttribute(name);
}

} // namespace

QString TPageProperties::ColourAttribute(int colour)
{
    static const QString names[ColourCount] = {QStringLiteral("bgcolor"), QStringLiteral("text"),
                                               QStringLiteral("link"), QStringLiteral("vlink"),
                                               QStringLiteral("alink")};
    return names[colour];
}

TPageProperties TPageProperties::Read(IHTMLElement& body)
{
    TPageProperties page;
    page.Picture = present(body, BackgroundAttribute);
    page.FixedPicture = body.getAttribute(FixedAttribute).compare(Fixed, Qt::CaseInsensitive) == 0;
    for (int colour = 0; colour < ColourCount; ++colour)
        page.Colours[colour] = present(body, ColourAttribute(colour));
    page.TopMargin = margin(body, TopMarginAttribute, UsualTopMargin);
    page.LeftMargin = margin(body, LeftMarginAttribute, UsualLeftMargin);
    return page;
}

void TPageProperties::Write(IHTMLElement& body, const TPageProperties& read) const
{
    if (changed(Picture, read.Picture))
        put(body, BackgroundAttribute, Picture);
    // Switching fixed on writes bgproperties="fixed"; switching it off removes the attribute.
    if (FixedPicture != read.FixedPicture)
        put(body, FixedAttribute, {FixedPicture, Fixed});
    for (int colour = 0; colour < ColourCount; ++colour) {
        if (changed(Colours[colour], read.Colours[colour]))
            put(body, ColourAttribute(colour), Colours[colour]);
    }
    if (changed(TopMargin, read.TopMargin)) {
        // Both attributes of a margin are written or removed together with the same value.
        put(body, TopMarginAttribute, TopMargin);
        put(body, TopMarginTwin, TopMargin);
    }
    if (changed(LeftMargin, read.LeftMargin)) {
        put(body, LeftMarginAttribute, LeftMargin);
        put(body, LeftMarginTwin, LeftMargin);
    }
}
