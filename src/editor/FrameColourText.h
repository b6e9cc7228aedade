#pragma once

#include <QString>
#include <optional>

// The colour text of the colour selector frame, which the page and table
// dialogs write into attributes. Colours are 0xRRGGBB.

// "#RRGGBB", upper-case hexadecimal digits.
QString FrameColourText(quint32 rgb);

// The colour a text stands for. A leading "#" has every "#" taken out; the
// first six characters left are red, green and blue in pairs, anything after
// them ignored. Fewer than six characters read as black; six that are not
// all hexadecimal digits are no colour at all.
std::optional<quint32> ReadFrameColour(const QString& text);
