// The project settings dialog's rules without its window: the charset
// lists, what a language choice changes, and storing only what changed.
#include "Languages.h"
#include "TProjectSettingsModel.h"
#include "TQrx.h"

#include <gtest/gtest.h>

namespace {

using Model = TProjectSettingsModel;

// Both lists hold 26 entries; only the output list ends with an entry whose name is empty.
TEST(ProjectSettingsModel, CharsetListsAndTheEntryAStoredNameSelects)
{
    const QList<TCharsetEntry>& editor = Model::EditorCharsets();
    const QList<TCharsetEntry>& output = Model::OutputCharsets();
    ASSERT_EQ(editor.size(), 26);
    ASSERT_EQ(output.size(), 26);
    EXPECT_EQ(editor.front().Text(), QStringLiteral("阿拉伯语; Windows-1256"));
    EXPECT_EQ(editor[22].Text(), QStringLiteral("Unicode UTF-8; UTF-8")) << "after the Turkish Windows entry";
    EXPECT_EQ(output.back().Text(), QStringLiteral("保持原始;"));
    EXPECT_TRUE(output.back().Name.isEmpty());
    // An empty stored name selects that last, nameless output entry (25), while the editor list
    // has no such entry and gives -1.
    EXPECT_EQ(Model::CharsetIndex(output, QString()), 25);
    EXPECT_EQ(Model::CharsetIndex(editor, QString()), -1);

    // A stored name is matched after trimming blanks and without case; a name no entry holds gives
    // -1.
    struct Case {
        const char* stored;
        int index;
    } const cases[] = {
        {"UTF-8", 22},
        {" UTF-8 ", 22},
        {"utf-8", 22},        // only without case: still found
        {"windows-1252", 25}, // likewise
        {"shift_jis", 14},
        {"us-ascii", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Model::CharsetIndex(editor, QString::fromUtf8(c.stored)), c.index) << c.stored;
}

// The return value is the page charset; the call also overwrites both fonts, so the "Arial,10,0"
// set below is replaced by ",8," and a number taken from the language.
TEST(ProjectSettingsModel, ALanguageChoiceSetsTheFontsAndThePagesCharset)
{
    const TLanguages& table = LanguageTable();
    struct Case {
        const char* id;
        const char* font;
        const char* charset;
    } const cases[] = {
        {"0x0411", ",8,128", "shift_jis"}, // Japanese
        {"0x0412", ",8,129", "euc-kr"},    // Korean
        {"0x0401", ",8,178", "Windows-1256"},
        {"0x0409", ",8,0", "iso-8859-1"},
    };
    for (const Case& c : cases) {
        const int index = table.GetIndexById(QString::fromLatin1(c.id));
        ASSERT_GE(index, 0) << c.id;
        TCHMProject chm;
        chm.ContentsFont = QStringLiteral("Arial,10,0");
        EXPECT_EQ(Model::LanguageChosen(index, chm), QString::fromUtf8(c.charset)) << c.id;
        EXPECT_EQ(chm.ContentsFont, QString::fromLatin1(c.font)) << c.id;
        EXPECT_EQ(chm.IndexFont, QString::fromLatin1(c.font)) << c.id;
        // Every charset a language picks must be selectable in the output list, or the dialog
        // could not show it.
        EXPECT_GE(Model::CharsetIndex(Model::OutputCharsets(), Model::LanguageChosen(index, chm)), 0) << c.id;
    }
    // An index of -1 (no language found) returns an empty charset and leaves the fonts at the
    // project's default.
    TCHMProject untouched;
    EXPECT_TRUE(Model::LanguageChosen(-1, untouched).isEmpty());
    EXPECT_EQ(untouched.ContentsFont, QStringLiteral(",8,0"));
}

// Only the values the dialog changed reach the project, so values it
// cannot show exactly survive a confirmation.
TEST(ProjectSettingsModel, StoresOnlyWhatChanged)
{
    TQrx project;
    project.Title = QStringLiteral("  Spaced  ");
    project.Language = QStringLiteral("0x9999");
    project.DocSetting.XE = true;
    // FromProject takes a snapshot; StoreInProject compares it with the edited values, writes only
    // fields that differ and returns whether any did.
    const TProjectSettingsValues shown = Model::FromProject(project);

    // Storing the snapshot unchanged writes nothing and leaves ProjectChanged false.
    EXPECT_FALSE(Model::StoreInProject(shown, shown, project));
    EXPECT_FALSE(project.ProjectChanged);

    // The trimmed title differs from "  Spaced  ", so it is stored, while the unedited Language
    // and XE keep values the dialog may not represent.
    TProjectSettingsValues edited = shown;
    edited.Title = QStringLiteral("Spaced"); // what a trimmed field would store
    edited.DocSetting.HeadingFont[8].Bold = true;
    edited.CHMSetting.PaneWidth = 321;
    EXPECT_TRUE(Model::StoreInProject(shown, edited, project));
    EXPECT_TRUE(project.ProjectChanged);
    EXPECT_EQ(project.Title, QStringLiteral("Spaced"));
    EXPECT_TRUE(project.DocSetting.HeadingFont[8].Bold);
    EXPECT_EQ(project.CHMSetting.PaneWidth, 321);
    EXPECT_EQ(project.Language, QStringLiteral("0x9999"));
    EXPECT_TRUE(project.DocSetting.XE);
}

// Build pages 0 to 4 map in order to the settings pages of HTML Help, web help, Word, PDF and
// single HTML.
TEST(ProjectSettingsModel, BuildPagesOpenTheirOutputsPage)
{
    EXPECT_EQ(Model::PageOfBuildPage(0), Model::spHtmlHelp);
    EXPECT_EQ(Model::PageOfBuildPage(1), Model::spWebHelp);
    EXPECT_EQ(Model::PageOfBuildPage(2), Model::spWord);
    EXPECT_EQ(Model::PageOfBuildPage(3), Model::spPdf);
    EXPECT_EQ(Model::PageOfBuildPage(4), Model::spSingleHtml);
}

} // namespace
