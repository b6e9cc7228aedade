// The window designer's rules without its window: the font strings of the
// contents and index, and what the mock-up shows for a set of options.
#include "TCHMProject.h"
#include "TChmFontString.h"
#include "TWindowDesignRules.h"

#include <gtest/gtest.h>

namespace {

TEST(ChmFontString, FontDialogFieldsAndTheStringTheyConfirm)
{
    // ",8,0" has an empty face, size 8 and charset 0; charset 0 is at index 0 of the entry list,
    // and Compose rebuilds the same string from the fields.
    const auto zero = TChmFontString::DialogFields(QStringLiteral(",8,0"));
    ASSERT_TRUE(zero);
    EXPECT_TRUE(zero->Face.isEmpty());
    EXPECT_EQ(zero->Size, QStringLiteral("8"));
    ASSERT_EQ(zero->CharsetIndex, 0);
    EXPECT_EQ(TChmFontString::CharsetEntries()[0], QStringLiteral("0   ANSI"));
    EXPECT_EQ(TChmFontString::Compose(zero->Face, zero->Size, zero->CharsetIndex), QStringLiteral(",8,0"));

    // A charset number with no entry gives index -1, and Compose then leaves the charset field
    // empty, so the result ends in a comma.
    const auto unknown = TChmFontString::DialogFields(QStringLiteral("Arial,10,999"));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->Face, QStringLiteral("Arial"));
    EXPECT_EQ(unknown->CharsetIndex, -1);
    EXPECT_EQ(TChmFontString::Compose(unknown->Face, unknown->Size, unknown->CharsetIndex),
              QStringLiteral("Arial,10,"));

    // Fields are trimmed; a size that is no number falls back to "8", and CharsetNumber takes the
    // leading number back out of an entry's text.
    const auto chinese = TChmFontString::DialogFields(QStringLiteral(" SimSun , x , 134 "));
    ASSERT_TRUE(chinese);
    EXPECT_EQ(chinese->Size, QStringLiteral("8")) << "a size that is no number";
    EXPECT_EQ(TChmFontString::CharsetNumber(TChmFontString::CharsetEntries()[chinese->CharsetIndex]),
              QStringLiteral("134"));
    // A string with fewer than three fields gives no dialog fields at all.
    EXPECT_FALSE(TChmFontString::DialogFields(QStringLiteral("Arial,10")));
    EXPECT_FALSE(TChmFontString::Compose(QStringLiteral("Arial"), QString(), 0)) << "an empty size confirms nothing";
}

TEST(ChmFontString, SamplesTakeFaceSizeAndCharset)
{
    // Unlike DialogFields, ParseSample keeps an unknown charset number such as 999, and it falls
    // back to size 8 and charset 0 when those fields are no numbers.
    struct Case {
        const char* text;
        bool parsed;
        const char* face;
        int size;
        int charset;
    } const cases[] = {
        {",8,0", true, "", 8, 0},
        {"Arial,10,999", true, "Arial", 10, 999},
        {"Tahoma,big,x", true, "Tahoma", 8, 0},
        {"Arial,10", false, "", 0, 0},
        {"", false, "", 0, 0},
    };
    for (const Case& c : cases) {
        const auto sample = TChmFontString::ParseSample(QString::fromLatin1(c.text));
        ASSERT_EQ(bool(sample), c.parsed) << c.text;
        if (!sample)
            continue;
        EXPECT_EQ(sample->Face, QString::fromLatin1(c.face)) << c.text;
        EXPECT_EQ(sample->Size, c.size) << c.text;
        EXPECT_EQ(sample->Charset, c.charset) << c.text;
    }
}

TEST(WindowDesignRules, PanesPagesAndDefaultTabs)
{
    TCHMProject chm;
    // A default project shows the toolbar, the navigation pane and the contents page, and offers
    // all four tabs in this order.
    TWindowDesignState state = TWindowDesignRules::Apply(chm);
    EXPECT_TRUE(state.ToolbarShown && state.NavigationShown && state.TocPageShown);
    EXPECT_EQ(state.DefaultTabs, (QStringList{"Contents", "Index", "Search", "Favorites"}));

    // Without contents: no locate button, no contents tab, no tree styles.
    chm.Content = false;
    // Apply also changes the project it is given: without contents it clears Locate.
    state = TWindowDesignRules::Apply(chm);
    EXPECT_FALSE(chm.Locate);
    EXPECT_FALSE(state.LocateEnabled);
    EXPECT_FALSE(state.TocPageShown);
    EXPECT_EQ(state.DefaultTabs, (QStringList{"Index", "Search", "Favorites"}));

    // No tab at all: nothing to hide or show.
    chm.Index = chm.Search = chm.Favorite = false;
    // With no tab left, Hide is cleared along with the navigation pane.
    state = TWindowDesignRules::Apply(chm);
    EXPECT_FALSE(state.NavigationShown);
    EXPECT_FALSE(state.HideButtonShowsHide);
    EXPECT_FALSE(chm.Hide);
    EXPECT_FALSE(state.HideShowEnabled);
    EXPECT_TRUE(state.DefaultTabs.isEmpty());

    // A window without panes keeps the choices it cannot show.
    TCHMProject bare;
    bare.ShowPanesToolbar = false;
    bare.HideToolbar = false;
    // The states report that nothing can be shown, but the project keeps ShowPane and HideToolbar
    // as they were.
    state = TWindowDesignRules::Apply(bare);
    EXPECT_FALSE(state.ToolbarShown || state.NavigationShown);
    EXPECT_FALSE(state.ShowToolbarEnabled);
    EXPECT_FALSE(state.ToolbarPageShown || state.NavPageShown || state.TocPageShown);
    EXPECT_TRUE(bare.ShowPane);
    EXPECT_FALSE(bare.HideToolbar);

    // A hidden pane shows the "Show" button.
    TCHMProject closed;
    closed.ShowPane = false;
    // A closed pane sets Hide, so the mock-up's button reads "Show".
    state = TWindowDesignRules::Apply(closed);
    EXPECT_FALSE(state.NavigationShown);
    EXPECT_FALSE(state.HideButtonShowsHide);
    EXPECT_TRUE(state.HideShowEnabled);
    EXPECT_TRUE(closed.Hide);
}

} // namespace
