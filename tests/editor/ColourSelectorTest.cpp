#include "FrameColourText.h"
#include "TframSelectColor.h"

#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct TReadCase {
    const char* Text;
    std::optional<quint32> Colour;
};

// Read as the frame reads: "#" out when it leads, three pairs of digits,
// black when too short, no colour when not hexadecimal.
const TReadCase Reads[] = {
    {"#FF8000", 0xFF8000},
    {"#ff8000", 0xFF8000},
    {"FF8000", 0xFF8000},           // no "#" needed
    {"#FF#80#00", 0xFF8000},        // every "#" goes when one leads
    {"#FF800012", 0xFF8000},        // what follows six digits is ignored
    {"#0A0B0C", 0x0A0B0C},
    {"#12345", 0x000000},           // fewer than six: black
    {"#xyz", 0x000000},
    {"red", 0x000000},
    {"", 0x000000},
    {"#", 0x000000},
    {"#GG0000", std::nullopt},      // not hexadecimal: no colour
    {"AB#CDEF", std::nullopt},      // a "#" not leading stays
    {" #FF0000", std::nullopt},
    {"0x1234", std::nullopt},       // no number prefixes
    {"+12345", std::nullopt},       // nor signs
    {"#12\"><script>", std::nullopt},
};

TEST(ColourSelectorTest, ColourTextIsReadAsTheFrameReadsIt)
{
    for (const TReadCase& c : Reads) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ReadFrameColour(QString::fromUtf8(c.Text)), c.Colour);
    }
}

TEST(ColourSelectorTest, ColourTextIsWrittenInUpperCaseAndReadsBack)
{
    const std::pair<quint32, const char*> writes[] = {
        {0x000000, "#000000"}, {0xFF8000, "#FF8000"}, {0x0A0B0C, "#0A0B0C"}, {0xabcdef, "#ABCDEF"}};
    for (const auto& [rgb, text] : writes) {
        EXPECT_EQ(FrameColourText(rgb), QString::fromLatin1(text));
        EXPECT_EQ(ReadFrameColour(FrameColourText(rgb)), rgb);
    }
}

TEST(ColourSelectorTest, TheSwatchFollowsTheTextAndThePickerWritesIt)
{
    TframSelectColor frame;
    frame.setText(QStringLiteral("#00ff00"));
    EXPECT_EQ(frame.SwatchColour(), 0x00FF00u);
    frame.edtColor()->setText(QStringLiteral("#zz0000"));
    EXPECT_EQ(frame.SwatchColour(), std::nullopt);

    // The picker opens on the text's colour; a cancel changes nothing.
    frame.setText(QStringLiteral("#102030"));
    QColor offered;
    frame.PickColour = [&](const QColor& initial) -> std::optional<QColor> {
        offered = initial;
        return std::nullopt;
    };
    frame.btnSelect()->click();
    EXPECT_EQ(offered, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(frame.text(), QStringLiteral("#102030"));
    frame.PickColour = [](const QColor&) -> std::optional<QColor> { return QColor(0xab, 0xcd, 0xef); };
    frame.btnSelect()->click();
    EXPECT_EQ(frame.text(), QStringLiteral("#ABCDEF"));
    EXPECT_EQ(frame.SwatchColour(), 0xABCDEFu);
}

TEST(ColourSelectorTest, SwitchedOffTheBoxIsEmptiedAndTheButtonDisabled)
{
    TframSelectColor frame;
    frame.setText(QStringLiteral("#FF0000"));
    frame.SetColorEnabled(false);
    EXPECT_TRUE(frame.text().isEmpty());
    EXPECT_FALSE(frame.edtColor()->isEnabled());
    EXPECT_FALSE(frame.btnSelect()->isEnabled());
    frame.SetColorEnabled(true);
    EXPECT_TRUE(frame.edtColor()->isEnabled());
    EXPECT_TRUE(frame.btnSelect()->isEnabled());
    frame.setText(QStringLiteral("#00FF00"));
    EXPECT_EQ(frame.text(), QStringLiteral("#00FF00"));
}

} // namespace
