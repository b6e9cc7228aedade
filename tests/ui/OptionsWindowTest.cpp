// The environment options in the main window: read into the source view,
// the preview switch, the font box and the external editors; the dialog
// opened from the menu, the font box and the editors' drop-down; OK writes
// the file keeping what this version does not know.
#include "DHTMLEditCommands.h"
#include "MainWindowTestSupport.h"
#include "TDHTMLEditOperation.h"
#include "TEditorToolBars.h"
#include "TPagePanel.h"
#include "TTopicPageSession.h"
#include "TfrmOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace DHTMLEdit;

namespace {

// Fixture over the main-window test support; its helpers read and write files in the test's folder
// and reach the page panel's font box and edit operation.
class OptionsWindow : public MainWindowTest {
protected:
    // Gives an empty array when the file cannot be opened, so a missing file never compares equal
    // to written content.
    QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Fails the test if the file cannot be opened; the bytes go out as given, with no line-end
    // conversion, so later byte comparisons are exact.
    void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Writes a shell-script stub and makes it executable by its owner, giving a path that exists
    // and can run, to stand in the editor lists.
    QString program(const QString& name)
    {
        const QString path = dir.filePath(name);
        write(path, "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // Dereferences the first page panel found, so startWindow must have run before any helper that
    // uses it.
    TPagePanel& pages() { return *window->findChild<TPagePanel*>(); }
    TDHTMLEditOperation& operation() { return pages().EditorToolBars().Operation(); }
    QComboBox* fontBox() { return pages().EditorToolBars().Combo(DECMD_SETFONTNAME); }
    // Lists the entries in their order, including the trailing entry that opens the font list
    // page.
    QStringList fontBoxItems()
    {
        QStringList items;
        for (int n = 0; n < fontBox()->count(); ++n)
            items.append(fontBox()->itemText(n));
        return items;
    }
};

} // namespace

TEST_F(OptionsWindow, TheFileReachesTheViewsAndTheDialogWritesItBack)
{
    TfrmMain& main = startWindow();
    const QString first = program("first-editor");
    const QString second = program("second-editor");
    const QString path = dir.filePath("options/options.ini");
    QDir().mkpath(dir.filePath("options"));
    // The file mixes keys the window reads with a Theme key and a Newer section it does not use;
    // both must survive a rewrite. "Monospace,13,0,[B]" gives 13 points and bold.
    const QByteArray bytes = "[General]\nSourceFont=Monospace,13,0,[B]\nPreviewWithTemplate=0\nTheme=dark\n\n"
                             "[FONTLIST]\nCount=2\nFont0=Georgia\nFont1=Arial\n\n"
                             "[ExternalEditor]\nDefault=" + second.toUtf8() + " %1\nCount=2\nEditor0=" + first.toUtf8()
        + " %1\nEditor1=" + second.toUtf8() + " %1\n\n[Newer]\nKey=kept\n";
    write(path, bytes);
    main.OptionsStore = TOptionsStore(path, QString());
    main.LoadOptions();

    const QFont source = pages().SourceView()->font();
    EXPECT_EQ(source.pointSize(), 13);
    EXPECT_TRUE(source.bold());
    EXPECT_FALSE(pages().Session().PreviewWithTemplate);
    EXPECT_EQ(fontBoxItems(), QStringList({"Georgia", "Arial", "Edit list..."}));
    // Default names the second program, so the button carries that one although it is listed
    // second.
    EXPECT_EQ(operation().ButtonEditor(), second + " %1") << "the default editor on the button";

    // Each way in opens its page; OK without changes rewrites nothing.
    QList<int> pagesShown;
    // The dialog hook calls whatever act holds when the dialog opens, so each round swaps act
    // instead of the hook.
    std::function<void(TfrmOptions&)> act = [](TfrmOptions&) {};
    // Stands in for the modal run: records the page the dialog opened on, lets act change it and
    // accepts without showing anything.
    main.ExecDialog = [&](QDialog& dialog) {
        auto& options = dynamic_cast<TfrmOptions&>(dialog);
        pagesShown.append(options.Pages()->currentIndex());
        act(options);
        return int(QDialog::Accepted);
    };
    // Menu, the font box's last entry and the editors menu's last action open the dialog in turn;
    // the pages they show must be 0, 1 and 2.
    main.Action(TCommandId::EnvironmentOptions)->trigger();
    operation().ExecCommand(DECMD_SETFONTNAME, QStringLiteral("Edit list..."));
    QMenu* editors = pages().EditorToolBars().Menu(EDTAG_EXTERNALEDITOR);
    ASSERT_NE(editors, nullptr);
    ASSERT_EQ(editors->actions().last()->text(), "Change External Editors list...");
    editors->actions().last()->trigger();
    EXPECT_EQ(pagesShown, QList<int>({0, 1, 2}));
    // Compared byte for byte, so even a reordered or re-spaced rewrite of unchanged options fails.
    EXPECT_EQ(read(path), bytes);

    // "默认" on the first editor, the preview switch on, a font moved over:
    // the button runs the new default; the key and section of a newer
    // version stay.
    act = [](TfrmOptions& options) {
        options.Editors()->setCurrentRow(0);
        options.Button("默认")->click();
        options.PreviewBox()->setChecked(true);
        // The font is moved only when the system lists it, so the test runs whatever fonts are
        // installed; no later check depends on the move.
        const QList<QListWidgetItem*> arial = options.AllFonts()->findItems("DejaVu Sans", Qt::MatchExactly);
        if (!arial.isEmpty()) {
            options.AllFonts()->clearSelection();
            arial.front()->setSelected(true);
            options.Button(">")->click();
        }
    };
    main.Action(TCommandId::EnvironmentOptions)->trigger();
    EXPECT_EQ(operation().ButtonEditor(), first + " %1");
    EXPECT_TRUE(pages().Session().PreviewWithTemplate);
    const QByteArray after = read(path);
    EXPECT_TRUE(after.contains("Theme=dark\n")) << after.toStdString();
    EXPECT_TRUE(after.contains("[Newer]\nKey=kept\n")) << after.toStdString();
    EXPECT_TRUE(after.contains("Default=" + first.toUtf8() + " %1\n")) << after.toStdString();
    EXPECT_TRUE(after.contains("PreviewWithTemplate=1\n"));
    // The font box is rebuilt from the new list, and its list-editing entry must still come last.
    EXPECT_EQ(fontBoxItems().last(), "Edit list...");

    // Cancel writes nothing.
    main.ExecDialog = [](QDialog& dialog) {
        dynamic_cast<TfrmOptions&>(dialog).Button("清除")->click();
        return int(QDialog::Rejected);
    };
    main.Action(TCommandId::EnvironmentOptions)->trigger();
    EXPECT_EQ(read(path), after);
}

TEST_F(OptionsWindow, ADamagedFileGivesTheDefaultsAndAMessage)
{
    TfrmMain& main = startWindow();
    const QString path = dir.filePath("options.ini");
    // A single 100000-character value makes the store refuse the file.
    write(path, "[General]\nSourceFont=" + QByteArray(100000, 'x') + "\n");
    main.OptionsStore = TOptionsStore(path, QString());
    main.LoadOptions();
    // Exactly one error box; the defaults then apply: preview with template on and an empty font
    // list, leaving only the edit entry.
    ASSERT_EQ(prompts.Errors().size(), 1);
    EXPECT_TRUE(prompts.Errors().front().contains("a line is too long")) << prompts.Errors().front().toStdString();
    EXPECT_TRUE(pages().Session().PreviewWithTemplate);
    EXPECT_EQ(fontBoxItems(), QStringList({"Edit list..."}));
}
