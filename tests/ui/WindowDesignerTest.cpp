// The window designer: its mock-up following the options, its position and
// size taken from the window, its fonts, and a design carried through the
// project file into a built help file's window definition.
#include "BuildSwitches.h"
#include "TBuildRunner.h"
#include "TCompilerLineFilter.h"
#include "TQrx.h"
#include "TfrmChmFontDialog.h"
#include "TfrmWindowDesigner.h"
#include "compiler/ChmTableDecoding.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace ChmTableDecoding;

namespace {

// A designer shown on the settings, waited for until it is on the screen.
void showDesigner(TfrmWindowDesigner& designer, const TCHMProject& chm)
{
    // ClassToControl runs before show so the controls already hold the settings when the window
    // first appears. An ASSERT in a void helper returns only from the helper, so a window that
    // never shows lets the calling test go on and fail on its own checks.
    designer.ClassToControl(chm, true);
    designer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
}

TEST(WindowDesigner, DefaultsOpenAndConfirmUnchanged)
{
    const TCHMProject defaults;
    TfrmWindowDesigner designer;
    showDesigner(designer, defaults);
    // A default TCHMProject opens as a 600x420 window with a 200-pixel pane, the first settings
    // tab current and Contents as the default tab.
    EXPECT_EQ(designer.size(), QSize(600, 420));
    EXPECT_EQ(designer.PaneWidth(), 200);
    EXPECT_EQ(designer.pcSettings->currentIndex(), 0);
    EXPECT_EQ(designer.pcSettings->tabText(0), QStringLiteral("Interface"));
    EXPECT_EQ(designer.cbDefaultTab->currentText(), QStringLiteral("Contents"));
    // TrackPosition copies the window's current geometry into the designer. The title is checked
    // only when PositionTyped() is false; the expected text shows the default left 100 and top 70.
    designer.TrackPosition();
    if (!designer.PositionTyped())
        EXPECT_EQ(designer.windowTitle(), QStringLiteral("Visual CHM designer - [Left:100,Top:70,Width:600,Height:420]"));

    TCHMProject stored;
    // Every field starts at 1 so each expected value below proves that ControlToClass wrote it
    // rather than leaving it alone.
    stored.Top = stored.Left = stored.Width = stored.Height = stored.PaneWidth = 1;
    designer.ControlToClass(stored);
    EXPECT_EQ(stored.Left, 100);
    EXPECT_EQ(stored.Top, 70);
    EXPECT_EQ(stored.Width, 600);
    EXPECT_EQ(stored.Height, 420);
    EXPECT_EQ(stored.PaneWidth, 200);
    EXPECT_EQ(stored.DefaultTab, 0);
    // The font string holds three comma-separated parts: an empty face, size 8 and 0. The font
    // dialog test shows the same string loading as face "", size "8" and charset "0   ANSI".
    EXPECT_EQ(stored.ContentsFont, QStringLiteral(",8,0"));
    EXPECT_TRUE(stored.Content && stored.Index && stored.Search && stored.Favorite);
    EXPECT_FALSE(stored.HideToolbar || stored.HideToolbarText || stored.Maximize);
}

// Moving and sizing the window are the design; a maximised or minimised
// window keeps the place it will be restored to.
TEST(WindowDesigner, PositionFollowsTheWindowButNotWhenMaximisedOrMinimised)
{
    TfrmWindowDesigner designer;
    showDesigner(designer, TCHMProject());
    // With PositionTyped() true the position goes in through the edtLeft and edtTop spin boxes;
    // otherwise the window itself is moved, and TrackPosition has to pick it up.
    if (designer.PositionTyped()) {
        designer.edtLeft->setValue(140);
        designer.edtTop->setValue(90);
    } else {
        designer.move(140, 90);
    }
    designer.resize(700, 500);
    // The new size may arrive only after events are processed, so the test waits for it before
    // TrackPosition reads the geometry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return designer.size() == QSize(700, 500); }));
    designer.TrackPosition();

    designer.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return designer.isMaximized(); }));
    // chkMaximize follows the window's state, and TrackPosition while maximised leaves the stored
    // rectangle at the normal 140, 90, 700x500.
    EXPECT_TRUE(designer.chkMaximize->isChecked());
    designer.TrackPosition();
    TCHMProject stored;
    designer.ControlToClass(stored);
    EXPECT_EQ(QRect(stored.Left, stored.Top, stored.Width, stored.Height), QRect(140, 90, 700, 500));
    EXPECT_TRUE(stored.Maximize);

    // Clearing the box restores the window, so chkMaximize drives the window state as well as
    // following it.
    designer.chkMaximize->setChecked(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !designer.isMaximized(); }));
    designer.showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return designer.isMinimized(); }));
    // While the window is minimised, TrackPosition again keeps the normal rectangle. Maximize is
    // now false because the box was cleared above.
    designer.TrackPosition();
    designer.ControlToClass(stored);
    EXPECT_EQ(QRect(stored.Left, stored.Top, stored.Width, stored.Height), QRect(140, 90, 700, 500));
    EXPECT_FALSE(stored.Maximize);
}

TEST(WindowDesigner, MockupFollowsTheOptions)
{
    TfrmWindowDesigner designer;
    showDesigner(designer, TCHMProject());
    // Index 1 of ToolbarBoxes must be the Locate box; the text check guards that index so the
    // later checks test the right box.
    QCheckBox* locate = designer.ToolbarBoxes[1];
    ASSERT_EQ(locate->text(), QStringLiteral("Locate"));

    // No contents: no tree styles, no locate button, no "Contents" tab.
    designer.chkContents->setChecked(false);
    // Settings tab 3 and the mock's contents page (pcNav tab 0) hide with the contents. Locate is
    // both unchecked and disabled, and MockButtons[1] disappears from the mock tool bar.
    EXPECT_FALSE(designer.pcSettings->isTabVisible(3));
    EXPECT_FALSE(locate->isChecked());
    EXPECT_FALSE(locate->isEnabled());
    EXPECT_FALSE(designer.MockButtons[1]->isVisible());
    // findText gives -1 when no entry has that text, so Contents has left the default-tab list.
    EXPECT_EQ(designer.cbDefaultTab->findText(QStringLiteral("Contents")), -1);
    EXPECT_FALSE(designer.pcNav->isTabVisible(0));

    // The search page chosen with the index switched off is stored as 2 and
    // shown again on reopening.
    designer.chkIndex->setChecked(false);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the test
    // emits it itself to run the designer's handler that turns pcNav.
    designer.cbDefaultTab->setCurrentIndex(designer.cbDefaultTab->findText(QStringLiteral("Search")));
    emit designer.cbDefaultTab->activated(designer.cbDefaultTab->currentIndex());
    EXPECT_EQ(designer.pcNav->currentIndex(), 2);
    TCHMProject stored;
    designer.ControlToClass(stored);
    // The stored value is the pcNav page index, 2, not the combo position. With contents and index
    // off the combo holds only two entries, so Search would be at most position 1 there.
    EXPECT_EQ(stored.DefaultTab, 2);
    // Locate is stored false because switching off the contents cleared it.
    EXPECT_FALSE(stored.Content || stored.Index || stored.Locate);
    TfrmWindowDesigner again;
    // ClassToControl alone, without show, rebuilds the combo with its two entries and selects
    // Search from DefaultTab 2.
    again.ClassToControl(stored, true);
    EXPECT_EQ(again.pcNav->currentIndex(), 2);
    EXPECT_EQ(again.cbDefaultTab->currentText(), QStringLiteral("Search"));
    EXPECT_EQ(again.cbDefaultTab->count(), 2);

    // A window without panes hides tool bar and navigation but keeps their choices.
    designer.chkShowPanesToolbar->setChecked(false);
    EXPECT_FALSE(designer.tbMock->isVisible());
    EXPECT_FALSE(designer.pcNav->isVisible());
    // Both sub-options are disabled but keep their values, so ControlToClass still stores ShowPane
    // true and HideToolbar false, and switching the panes back on restores them.
    EXPECT_FALSE(designer.chkShowToolbar->isEnabled());
    EXPECT_FALSE(designer.chkShowPane->isEnabled());
    EXPECT_FALSE(designer.pcSettings->isTabVisible(1) || designer.pcSettings->isTabVisible(2));
    designer.ControlToClass(stored);
    EXPECT_FALSE(stored.ShowPanesToolbar);
    EXPECT_TRUE(stored.ShowPane);
    EXPECT_FALSE(stored.HideToolbar);

    designer.chkShowPanesToolbar->setChecked(true);
    designer.chkShowMSDNMenu->setChecked(true);
    EXPECT_TRUE(designer.mnuMock->isVisible());
    // The unchecked text box turns the mock tool bar to icons only and is stored inverted, as
    // HideToolbarText true.
    designer.chkShowToolbarText->setChecked(false);
    EXPECT_EQ(designer.tbMock->toolButtonStyle(), Qt::ToolButtonIconOnly);
    designer.lstTocStyles->item(0)->setCheckState(Qt::Checked); // folders
    // The first tree style's check state is stored as UseFolder.
    designer.ControlToClass(stored);
    EXPECT_TRUE(stored.UseFolder);
    EXPECT_TRUE(stored.HideToolbarText);
    EXPECT_TRUE(stored.ShowMSDNMenu);

    // Without contents and index to show, their tabs are off and fixed.
    TfrmWindowDesigner without;
    // With false as the second argument, the contents and index boxes are cleared and disabled,
    // which leaves two default-tab entries.
    without.ClassToControl(TCHMProject(), false);
    EXPECT_FALSE(without.chkContents->isChecked() || without.chkContents->isEnabled());
    EXPECT_FALSE(without.chkIndex->isChecked() || without.chkIndex->isEnabled());
    EXPECT_EQ(without.cbDefaultTab->count(), 2);
}

// A navigation pane that is hidden keeps the width it last had on screen.
TEST(WindowDesigner, HiddenPaneKeepsItsLastWidth)
{
    TCHMProject chm;
    chm.PaneWidth = 240;
    TfrmWindowDesigner designer;
    showDesigner(designer, chm);
    // The splitter lays out the pane only after the window shows, so the test waits until pcNav is
    // actually 240 pixels wide.
    ASSERT_TRUE(QTest::qWaitFor([&] { return designer.pcNav->width() == 240; }));
    designer.chkShowPane->setChecked(false);
    EXPECT_FALSE(designer.pcNav->isVisible());
    // MockButtons[0] is the mock's pane toggle, and it reads "Show" once the pane is hidden.
    EXPECT_EQ(designer.MockButtons[0]->text(), QStringLiteral("Show"));
    designer.TrackPosition();
    TCHMProject stored;
    designer.ControlToClass(stored);
    // TrackPosition does not read the width of a hidden pcNav, so the stored width stays at the
    // 240 it last had on screen.
    EXPECT_EQ(stored.PaneWidth, 240);
    EXPECT_FALSE(stored.ShowPane);
}

TEST(WindowDesigner, FontDialogReadsAndWritesFontStrings)
{
    TfrmWindowDesigner designer;
    TCHMProject chm;
    chm.IndexFont = QStringLiteral("Arial,10,999");
    // The fonts are loaded with ClassToControl alone; the window is never shown in this test.
    designer.ClassToControl(chm, true);
    QStringList seen;
    // ExecDialog replaces running the dialog modally. For a font dialog it records what the dialog
    // shows, clicks OK and returns the dialog's result. Any other dialog gets Rejected.
    designer.ExecDialog = [&](QDialog& dialog) {
        auto* font = qobject_cast<TfrmChmFontDialog*>(&dialog);
        if (font == nullptr)
            return int(QDialog::Rejected);
        seen << font->windowTitle() << font->cbFace->currentText() << font->edtSize->text()
             << font->cbCharset->currentText();
        font->btnOk->click();
        return font->result();
    };
    designer.btnContentsFont->click();
    designer.btnIndexFont->click();
    // The contents font shows its defaults. "Arial,10,999" shows face Arial and size 10, but an
    // empty charset, because 999 matches no entry in the list.
    EXPECT_EQ(seen, (QStringList{"Font of Contents", "", "8", "0   ANSI", "Font of Index", "Arial", "10", ""}));
    EXPECT_EQ(designer.ContentsFontA, QStringLiteral(",8,0"));
    // The unmatched charset is written back empty, so "Arial,10,999" becomes "Arial,10,". The
    // contents font returns unchanged as ",8,0".
    EXPECT_EQ(designer.IndexFontA, QStringLiteral("Arial,10,"));
    // An empty face leaves tvContents with the family the test expects; the index list takes the
    // new point size 10.
    EXPECT_EQ(designer.tvContents->font().family(), QStringLiteral("Microsoft Sans Serif"));
    EXPECT_EQ(designer.lbKeywords->font().pointSize(), 10);

    // A size that is no number cannot be confirmed; "默认" starts again.
    TfrmChmFontDialog font;
    font.SetFontString(QStringLiteral("Serif,12,134"));
    // An empty size is no number, so OK is disabled and the dialog cannot be confirmed with it.
    font.edtSize->clear();
    EXPECT_FALSE(font.btnOk->isEnabled());
    // btnDefault resets the dialog to an empty face, size 8 and the first charset.
    font.btnDefault->click();
    EXPECT_TRUE(font.cbFace->currentText().isEmpty());
    EXPECT_EQ(font.edtSize->text(), QStringLiteral("8"));
    EXPECT_EQ(font.cbCharset->currentIndex(), 0);
}

// A design made in the designer goes through the project file into the
// window definition of the help file built from it.
TEST(WindowDesigner, DesignReachesTheBuiltHelpFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // RootDir ends with a slash, so page paths are formed by appending the file name directly.
    const QString root = dir.filePath(QStringLiteral("html")) + QLatin1Char('/');
    QDir().mkpath(root);
    QFile page(root + QStringLiteral("intro.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>Intro</title></head><body><p>Hello</p></body></html>");
    page.close();

    TQrx project;
    project.Title = QStringLiteral("Designed");
    project.RootDir = root;
    project.CompiledFile = dir.filePath(QStringLiteral("out/designed.chm"));
    TLeftTreeData entry;
    entry.Url = QStringLiteral("intro.htm");
    // The table of contents gets one entry pointing at the only page, which is enough for the
    // build to succeed.
    project.Tree().appendNode(project.tnTableOfContents, QStringLiteral("Intro"), entry);

    TfrmWindowDesigner designer;
    showDesigner(designer, project.CHMSetting);
    // setSizes does not emit splitterMoved, which Qt sends only when the handle is dragged, so the
    // test emits it to have the designer take 230 as the pane width.
    designer.spMock->setSizes({230, 400});
    emit designer.spMock->splitterMoved(230, 1);
    // The Normal* fields are set directly; these are the values TrackPosition would otherwise copy
    // from the window.
    designer.NormalLeft = 120;
    designer.NormalTop = 80;
    designer.NormalWidth = 640;
    designer.NormalHeight = 480;
    designer.ToolbarBoxes[9]->setChecked(true); // Jump 1
    designer.ToolbarBoxes[7]->setChecked(false); // Print
    designer.chkFavorite->setChecked(false);
    // Choosing Search here is what gives the DefaultTab 2 checked after the reread.
    designer.CheckToTable(QStringLiteral("Search"));
    designer.ControlToClass(project.CHMSetting);

    const QString file = dir.filePath(QStringLiteral("designed.qrx"));
    // Saving and rereading through the project file proves each setting survives it. The build
    // below uses only the reread copy.
    project.SaveToIni(file);
    TQrx reread;
    reread.ReadFromIni(file);
    const TCHMProject& chm = reread.CHMSetting;
    EXPECT_EQ(QRect(chm.Left, chm.Top, chm.Width, chm.Height), QRect(120, 80, 640, 480));
    EXPECT_EQ(chm.DefaultTab, 2);
    EXPECT_EQ(chm.PaneWidth, 230);
    EXPECT_TRUE(chm.Jump1);
    EXPECT_FALSE(chm.Print || chm.Favorite);

    TCompilerLineFilter lines;
    QStringList log;
    TBuildRunner runner(reread, lines, [&](const QString& line) { log << line; },
                        [&](const QString& line) { log << QStringLiteral("error: ") + line; });
    // OnShowResult does nothing and ViewCompiledFile is false, so the build neither reports nor
    // opens its result. On failure the collected log is printed.
    runner.OnShowResult = [](const QString&) {};
    reread.ViewCompiledFile = false;
    ASSERT_TRUE(runner.Run(boCHM)) << log.join(u'\n').toStdString();

    ChmReader help(reread.CompiledFile);
    ASSERT_TRUE(help.isOpen());
    const QByteArray windows = help.read(QStringLiteral("/#WINDOWS"));
    // The test skips 8 bytes before the window entry; the 196 bytes after them cover every offset
    // read below, the last being 0x78 plus 4.
    ASSERT_GE(windows.size(), 8 + 196);
    const QByteArray window = windows.mid(8);
    EXPECT_EQ(Dword(window, 0x20), 120u); // left, top, right, bottom
    EXPECT_EQ(Dword(window, 0x24), 80u);
    // The right and bottom edges are the sums left plus width and top plus height: 120 + 640 = 760
    // and 80 + 480 = 560.
    EXPECT_EQ(Dword(window, 0x28), 760u);
    EXPECT_EQ(Dword(window, 0x2C), 560u);
    EXPECT_EQ(Dword(window, 0x4C), 230u); // the navigation pane
    const quint32 buttons = Dword(window, 0x70);
    EXPECT_EQ(buttons & 0x40000u, 0x40000u) << "Jump 1";
    EXPECT_EQ(buttons & 0x2000u, 0u) << "no Print";
    // The DefaultTab of 2 chosen in the designer arrives here unchanged.
    EXPECT_EQ(Dword(window, 0x78), 2u); // the search tab
}

} // namespace
