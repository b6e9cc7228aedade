/*
 * Fills in default heading fonts, and converts between Word paper codes and positions in the paper
 * list in both directions, using the A4 position or code for anything outside the table.
 */
#include "TDocPDFSettings.h"

#include <iterator>

namespace {

constexpr int PaperCodes[] = {2, 23, 4, 6, 7, 11, 41};
constexpr int A4Index = 4;

} // namespace

TDocPDFSettings::TDocPDFSettings()
{
    for (int level = 1; level <= HeadingLevels; ++level) {
        TFont& font = HeadingFont[size_t(level - 1)];
        font.Name = QStringLiteral("Calibri");
        // Sizes fall by 2 per level: level 1 gets 27 and level 9 gets 11.
        font.Size = 29 - 2 * level;
    }
}

int TDocPDFSettings::PaperCodeForIndex(int index)
{
    return index >= 0 && index < int(std::size(PaperCodes)) ? PaperCodes[index] : PaperCodes[A4Index];
}

int TDocPDFSettings::PaperIndexForCode(int code)
{
    for (int index = 0; index < int(std::size(PaperCodes)); ++index)
        if (PaperCodes[index] == code)
            return index;
    return A4Index;
}
