#pragma once

#include <QString>

// A width or height as the table and cell dialogs show it: a whole number
// and whether it is a percentage ("100%") or pixels ("600").
struct TWidthText {
    QString Number; // decimal digits, maybe signed; empty for none
    bool Percent = false;

    bool operator==(const TWidthText&) const = default;

    // Trimmed; a text that does not start with a digit or sign has no
    // number. The number is the value of the leading digits; the unit is
    // percent exactly when the rest is "%" ("12.5%" is 12 pixels).
    static TWidthText Parse(const QString& text);
    // The attribute value: the number, "%" after it for a percentage; empty
    // without a number.
    QString Attribute() const;
};
