// The spelling commands of the main window over the topic page: F7 checks
// the page in the project's dictionary, a change reaches the saved file,
// and loading another page ends the session.
#include "MainWindowTestSupport.h"

#include "IDHTMLEdit.h"
#include "QtPrinting.h"
#include "TPagePanel.h"
#include "TSpellingCommands.h"
#include "TTopicTreeView.h"
#include "TfrmSpellChecker.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QUrl>

namespace {

// Tests the main window's spelling commands on the page shown in its editor. The fixture writes
// pages into the project's html folder, clicks rows of the topic tree, and waits up to
// LoadTimeoutMs for the editor to be idle and show a text. Tests trigger commands through
// main.Action and drive the TfrmSpellChecker window; prompts records message boxes, and OpenUrl
// and ExecDialog are replaced so no outside program or modal loop runs.
constexpr int LoadTimeoutMs = 20000;

class SpellingWindow : public MainWindowTest {
protected:
    // The page is written as UTF-8 with a matching meta charset, inside the body of a minimal
    // document.
    void writePage(const QString& projectFile, const QString& name, const QString& body)
    {
        QFile out(QFileInfo(projectFile).path() + QStringLiteral("/html/") + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QStringLiteral("<html><head><meta charset=\"utf-8\"><title>t</title></head><body>%1</body></html>")
                      .arg(body)
                      .toUtf8());
    }
    // Scrolls first, so the row's rectangle lies inside the viewport when the click lands.
    void click(int row)
    {
        TTopicTreeView* tree = window->TopicTreeView();
        const QModelIndex index = window->Qrx.Tree().indexOf(window->Qrx.tnTableOfContents->child(row));
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    }
    // Loading is asynchronous, so this waits until the editor is idle and its HTML contains the
    // text.
    bool editorShows(const QString& text)
    {
        IDHTMLEdit* editor = window->Editor();
        return QTest::qWaitFor([&] { return !editor->Busy() && editor->DocumentHTML().contains(text); }, LoadTimeoutMs);
    }
};

} // namespace

TEST_F(SpellingWindow, CheckTheTopicPageChangeOneWordAndSave)
{
    const QString projectFile = makeProject(QStringLiteral("spell"));
    writePage(projectFile, QStringLiteral("intro.htm"), QStringLiteral("<p>Helo from the wrld of help.</p>"));
    TfrmMain& main = startWindow(projectFile);
    TfrmSpellChecker* spell = main.Spelling().Window();
    EXPECT_TRUE(main.Action(TCommandId::CheckDocument)->isEnabled());
    click(0);
    ASSERT_TRUE(editorShows(QStringLiteral("Helo from")));

    main.Action(TCommandId::CheckDocument)->trigger();
    ASSERT_TRUE(spell->isVisible());
    EXPECT_EQ(spell->edtNotfound->text(), QStringLiteral("Helo"));
    spell->edtReplaceWith->setText(QStringLiteral("Hello"));
    // Change replaces the word and moves on to the next unknown word; Ignore on the last one ends
    // the check, hides the window and shows the completion box.
    QTest::mouseClick(spell->btnChange, Qt::LeftButton);
    EXPECT_EQ(spell->edtNotfound->text(), QStringLiteral("wrld"));
    QTest::mouseClick(spell->btnIgnore, Qt::LeftButton);
    EXPECT_FALSE(spell->isVisible());
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("The spelling check is complete!")});

    // Waits, because the page may become dirty only after the editor has taken the change.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.Action(TCommandId::SavePage)->isEnabled(); })) << "the page is dirty";
    main.Action(TCommandId::SavePage)->trigger();
    QFile saved(QFileInfo(projectFile).path() + QStringLiteral("/html/intro.htm"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray page = saved.readAll();
    // Only the changed word differs; the ignored "wrld" stays.
    EXPECT_TRUE(page.contains("<p>Hello from the wrld of help.</p>")) << page.toStdString();

    // From the source tab the check goes to the editor with the page as the
    // source has it.
    TPagePanel* panel = main.findChild<TPagePanel*>();
    // The editor must be idle before the tab switch, or the source view may not yet hold the saved
    // page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main.Editor()->Busy(); }, LoadTimeoutMs));
    panel->Tabs()->setCurrentIndex(int(TPageTab::Source));
    ASSERT_EQ(panel->ActiveTab(), TPageTab::Source);
    // The edit exists only in the source view; the check must take it from there into the editor.
    panel->SourceView()->setPlainText(panel->SourceView()->toPlainText().replace(QStringLiteral("wrld"), QStringLiteral("wurld")));
    main.Action(TCommandId::CheckDocument)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return spell->isVisible(); }, LoadTimeoutMs));
    EXPECT_EQ(panel->ActiveTab(), TPageTab::Edit);
    EXPECT_EQ(spell->edtNotfound->text(), QStringLiteral("wurld"));

    // Another page in the editor ends a session on the old one.
    click(1);
    // Loading another row hides the window and stops the session on the old page.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !spell->isVisible() && !spell->IsChecking(); }));
}

// A project whose dictionary this system lacks: the spell checker keeps the
// one it has and the options dialog says so; "自定义词典..." opens the
// user's list, made when missing.
TEST_F(SpellingWindow, ADictionaryThatCannotBeOpenedKeepsTheOneInUse)
{
    const QString projectFile = makeProject(QStringLiteral("spell"));
    writePage(projectFile, QStringLiteral("intro.htm"), QStringLiteral("<p>Helo again.</p>"));
    {
        TQrx project;
        project.ReadFromIni(projectFile);
        // A dictionary name this system lacks, saved before the window opens the project.
        project.Dictionary = QStringLiteral("xx_NONE");
        project.SaveToIni(projectFile);
    }
    TfrmMain& main = startWindow(projectFile);
    EXPECT_TRUE(prompts.Boxes.isEmpty()) << "no box when a project is opened";
    QList<QUrl> opened;
    // Records the URL instead of opening it.
    main.Spelling().OpenUrl = [&](const QUrl& url) {
        opened << url;
        return true;
    };
    // Clicks the custom dictionary button in each dialog shown, then accepts with no dictionary
    // chosen.
    main.ExecDialog = [](QDialog& dialog) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("自定义词典..."))
                button->click();
        return int(QDialog::Accepted);
    };
    main.Action(TCommandId::SpellingOptions)->trigger();
    ASSERT_EQ(opened.size(), 1);
    // The user's custom.dic path is opened, and the file exists afterward even though it was
    // missing before.
    EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("/Brellan/Quorix/custom.dic")));
    EXPECT_TRUE(QFileInfo::exists(opened[0].toLocalFile()));
    ASSERT_EQ(prompts.Texts().size(), 1);
    EXPECT_TRUE(prompts.Texts()[0].contains(QStringLiteral("still checked with \"en_US\"")))
        << prompts.Texts()[0].toStdString();
    EXPECT_EQ(main.Qrx.Dictionary, QStringLiteral("xx_NONE")) << "nothing chosen, nothing changed";

    click(0);
    ASSERT_TRUE(editorShows(QStringLiteral("Helo again")));
    main.Action(TCommandId::CheckDocument)->trigger();
    // The check still runs with the dictionary already in use and finds the misspelled word.
    EXPECT_EQ(main.Spelling().Window()->edtNotfound->text(), QStringLiteral("Helo"));
}
