// Editing a topic's page in the real window, as an author does it: the tree
// is clicked, keys go to the editor, Ctrl+S saves, another program changes
// the file.
#include "MainWindowTestSupport.h"

#include "EditorMenus.h"
#include "IDHTMLEdit.h"
#include "IHTMLBrowser.h"
#include "IHTMLDocument.h"
#include "IHTMLElement.h"
#include "ModalDialogAnswer.h"
#include "TDHTMLEditOperation.h"
#include "TEditorToolBars.h"
#include "TPagePanel.h"
#include "TTopicTreeView.h"
#include "TfrmPageProperties.h"
#include "TframSelectColor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace DHTMLEdit;

namespace {

// Upper bound in milliseconds for waits on the editor's page loads and on the window noticing a
// file change.
constexpr int LoadTimeoutMs = 20000;

// Fixture driving the real main window; panel and editor are set by openSample, or by a test
// itself, before any helper that uses them.
class PageEditingWindow : public MainWindowTest {
protected:
    // Waits until the window is active, so that focus and key clicks later reach the editor as an
    // author's would.
    TfrmMain& openSample()
    {
        projectFile = copySample();
        TfrmMain& main = startWindow(projectFile);
        panel = main.findChild<TPagePanel*>();
        EXPECT_NE(panel, nullptr);
        editor = main.Editor();
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        return main;
    }
    // Walks the tree and keeps the node whose entry URL matches exactly; null when none does. The
    // callback's result turns false after the first match.
    TopicNode* topicOf(const QString& url) const
    {
        TopicNode* found = nullptr;
        window->Qrx.Tree().forEachNode([&](TopicNode* node) {
            if (node->entry().Url == url)
                found = node;
            return found == nullptr;
        });
        return found;
    }
    // Project URLs use backslashes; they become slashes and go after the root folder, so
    // "topics\\welcome.htm" gives RootDir + "topics/welcome.htm".
    QString fileOf(const QString& url) const
    {
        return window->Qrx.RootDir + QString(url).replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    // Clicks the topic's row in the tree, as the author picks a topic.
    void click(TopicNode* topic)
    {
        TTopicTreeView* tree = window->TopicTreeView();
        const QModelIndex index = window->Qrx.Tree().indexOf(topic);
        // Scrolled first so the row lies in the viewport and the centre of its visual rect is a
        // point on the row.
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    }
    // True once the editor is idle and its HTML holds the text; false after LoadTimeoutMs, which
    // callers assert on.
    bool editorShows(const QString& text)
    {
        return QTest::qWaitFor([&] { return !editor->Busy() && editor->DocumentHTML().contains(text); },
                               LoadTimeoutMs);
    }
    // Where the editor takes keys.
    QWidget* editorKeys()
    {
        // Focus may land on a child of the editor widget, so the wait accepts any descendant and
        // returns that one, as it is the widget that must get the keys.
        editor->widget()->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QWidget* focus = QApplication::focusWidget();
            return focus != nullptr && (focus == editor->widget() || editor->widget()->isAncestorOf(focus));
        }));
        return QApplication::focusWidget();
    }
    static QByteArray read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        // Truncate so a shorter content leaves no tail of the old file.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }

    // Set by openSample and reused to reopen the same project.
    QString projectFile;
    TPagePanel* panel = nullptr;
    IDHTMLEdit* editor = nullptr;
};

// The whole round: pick a topic, write a sentence with a bold word, Ctrl+S;
// the page on disk holds the sentence in its charset with every other byte
// as it was, and the project opened again shows it.
TEST_F(PageEditingWindow, WriteABoldWordSaveWithCtrlSAndReopen)
{
    TfrmMain& main = openSample();
    const QString url = QStringLiteral("topics\\welcome.htm");
    const QString file = fileOf(url);
    // Kept to compare the saved file byte for byte.
    const QByteArray before = read(file);
    ASSERT_FALSE(before.isEmpty());
    click(topicOf(url));
    ASSERT_TRUE(editorShows(QStringLiteral("Quorix is a help-authoring tool")));
    EXPECT_TRUE(main.ViewsEnabled());
    EXPECT_TRUE(panel->Message().isEmpty());

    QWidget* keys = editorKeys();
    // Ctrl+End then Return puts the new paragraph after everything on the page.
    QTest::keyClick(keys, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(keys, Qt::Key_Return);
    QTest::keyClicks(keys, QStringLiteral("Typed in the window, with one bold"));
    // Ctrl+Shift+Left selects the last typed word, "bold", which the Bold button then wraps.
    QTest::keyClick(keys, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    QToolButton* bold = panel->EditorToolBars().Button(DECMD_BOLD);
    ASSERT_NE(bold, nullptr);
    // The button follows the selection only after the toolbar has updated; a click before that
    // could be lost.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bold->isEnabled(); }));
    QTest::mouseClick(bold, Qt::LeftButton);
    ASSERT_TRUE(editorShows(QStringLiteral("<b>bold</b>"))) << editor->DocumentHTML().toStdString();
    // SavePage becomes enabled only for a dirty page.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.Action(TCommandId::SavePage)->isEnabled(); })) << "the page is dirty";

    QTest::keyClick(editorKeys(), Qt::Key_S, Qt::ControlModifier);
    const QByteArray after = read(file);
    ASSERT_TRUE(after.contains("Typed in the window, with one <b>bold</b>")) << after.toStdString();
    EXPECT_FALSE(after.startsWith("\xEF\xBB\xBF")) << "UTF-8 without mark, as it was";
    // Everything before and after the new paragraph is as it was.
    qsizetype head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    // Limiting tail to size - head keeps it from counting bytes head already took, which would
    // make the sum exceed the old size.
    while (tail < before.size() - head && tail < after.size() - head
           && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    EXPECT_EQ(head + tail, before.size()) << "nothing of the page was lost or rewritten:\n"
                                          << before.mid(head, before.size() - head - tail).toStdString() << "\nbecame\n"
                                          << after.mid(head, after.size() - head - tail).toStdString();
    const QByteArray inserted = after.mid(head, after.size() - head - tail);
    EXPECT_TRUE(inserted.contains("Typed in the window")) << inserted.toStdString();
    // Ctrl+S clears the project's changed flag too, not only the page's.
    EXPECT_FALSE(main.Qrx.ProjectChanged) << "Ctrl+S saved the project as well";
    EXPECT_FALSE(main.Page().IsDirty);
    EXPECT_TRUE(prompts.Boxes.isEmpty()) << prompts.Texts().join('\n').toStdString();

    // Opened again, the page shows what was written.
    ASSERT_TRUE(main.ProjectClose());
    ASSERT_TRUE(main.OpenProjectFile(projectFile));
    click(topicOf(url));
    EXPECT_TRUE(editorShows(QStringLiteral("Typed in the window, with one <b>bold</b>")));
}

// The source tab shows the page as it is; an edit there comes to the
// editor, and switching topics asks. Cancel keeps the tree on the topic.
TEST_F(PageEditingWindow, SourceEditsReachTheEditorAndATopicSwitchAsks)
{
    TfrmMain& main = openSample();
    const QString url = QStringLiteral("topics\\glossary.htm");
    TopicNode* glossary = topicOf(url);
    TopicNode* welcome = topicOf(QStringLiteral("topics\\welcome.htm"));
    click(glossary);
    ASSERT_TRUE(editorShows(QStringLiteral("The words of Quorix")));

    panel->Tabs()->setCurrentIndex(int(TPageTab::Source));
    QPlainTextEdit* source = panel->SourceView();
    // The source view must hold the file's bytes, as UTF-8, unaltered.
    EXPECT_EQ(source->toPlainText().toUtf8(), read(fileOf(url))) << "the page's own text";
    // The dirty flag is refreshed on the idle update, so it is run before each check.
    main.UpdateIdle();
    EXPECT_FALSE(main.Page().IsDirty) << "showing the source changes nothing";

    // find returns a cursor selecting the match, and insertText replaces that selection.
    QTextCursor cursor = source->document()->find(QStringLiteral("The words of Quorix"));
    ASSERT_FALSE(cursor.isNull());
    cursor.insertText(QStringLiteral("The terms of Quorix"));
    panel->Tabs()->setCurrentIndex(int(TPageTab::Edit));
    ASSERT_TRUE(editorShows(QStringLiteral("The terms of Quorix")));
    main.UpdateIdle();
    EXPECT_TRUE(main.Page().IsDirty);

    // answer is the reply to the next question; Cancel must leave the tree, the title and the
    // editor on the glossary with its unsaved edit.
    answer = IUserPrompts::Cancel;
    click(welcome);
    ASSERT_EQ(questions, QStringList{QStringLiteral("The topic \"Glossary\" has been changed, save it?")});
    EXPECT_EQ(main.Qrx.Tree().selected(), glossary);
    EXPECT_EQ(main.TopicTreeView()->currentIndex(), main.Qrx.Tree().indexOf(glossary)) << "the tree shows it too";
    EXPECT_EQ(main.TitleField()->text(), QStringLiteral("Glossary"));
    EXPECT_TRUE(editor->DocumentHTML().contains(QStringLiteral("The terms of Quorix")));

    // Yes saves before the switch, so the file then holds the edit.
    answer = IUserPrompts::Yes;
    click(welcome);
    ASSERT_TRUE(editorShows(QStringLiteral("Quorix is a help-authoring tool")));
    EXPECT_TRUE(read(fileOf(url)).contains("The terms of Quorix"));
}

// Another program writes the page: the window offers to load it again.
TEST_F(PageEditingWindow, AChangeByAnotherProgramIsOfferedForReload)
{
    TfrmMain& main = openSample();
    const QString url = QStringLiteral("topics\\glossary.htm");
    click(topicOf(url));
    ASSERT_TRUE(editorShows(QStringLiteral("The words of Quorix")));

    answer = IUserPrompts::Yes;
    // The hook records every message, of whatever kind, and replies with answer, so the reload
    // offer is caught however it is shown.
    prompts.OnMessage = [this](IUserPrompts::Kind, const QString& text, IUserPrompts::Buttons) {
        questions.append(text);
        return answer;
    };
    const QString file = fileOf(url);
    // Changing the file on disk is noticed by the window later, hence the wait for a question.
    write(file, QString::fromUtf8(read(file)).replace(QStringLiteral("The words of Quorix"), QStringLiteral("Outside words"))
                    .toUtf8());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !questions.isEmpty(); }, LoadTimeoutMs));
    EXPECT_EQ(questions.front(),
              QStringLiteral("This file has been modified outside of this application. Do you want to reload it?"));
    EXPECT_TRUE(editorShows(QStringLiteral("Outside words")));
    // After the reload the page matches the disk, so it is not dirty.
    EXPECT_FALSE(main.Page().IsDirty);
}

// The preview shows the page in the project's template; its links stay put
// and say where they lead; previous and next follow the tree.
TEST_F(PageEditingWindow, PreviewInTheTemplateAndTheNeighbouringTopics)
{
    TfrmMain& main = openSample();
    TopicNode* welcome = topicOf(QStringLiteral("topics\\welcome.htm"));
    TopicNode* started = topicOf(QStringLiteral("topics\\getting-started\\index.htm"));
    click(welcome);
    ASSERT_TRUE(editorShows(QStringLiteral("Quorix is a help-authoring tool")));
    panel->Tabs()->setCurrentIndex(int(TPageTab::Preview));
    EXPECT_TRUE(panel->PreviewPage().contains(QStringLiteral("class=\"qx-head\""))) << "framed by the template";
    EXPECT_TRUE(panel->PreviewPage().contains(QStringLiteral("Quorix is a help-authoring tool")));

    ASSERT_TRUE(main.Action(TCommandId::NextTopic)->isEnabled());
    main.Action(TCommandId::NextTopic)->trigger();
    EXPECT_EQ(main.Qrx.Tree().selected(), started);
    EXPECT_EQ(main.TopicTreeView()->currentIndex(), main.Qrx.Tree().indexOf(started));
    // The next topic sits one folder deeper, so its link back to the welcome page climbs one
    // level.
    EXPECT_TRUE(panel->PreviewPage().contains(QStringLiteral("href=\"../welcome.htm\"")))
        << "its previous topic is linked from the page's folder";
    main.Action(TCommandId::PreviousTopic)->trigger();
    EXPECT_EQ(main.Qrx.Tree().selected(), welcome);

    // A click on a link to another topic with a fragment; the preview stays and the message shows
    // the href relative to the page's folder, both pages being in topics.
    panel->Preview()->OnLinkClicked(
        QUrl::fromLocalFile(main.Qrx.RootDir + QStringLiteral("topics/glossary.htm")).toString() + QStringLiteral("#topic"));
    EXPECT_EQ(panel->Message(), QStringLiteral("Hyperlinks are disabled under Preview mode.\nhref: glossary.htm#topic"));
}

// "Set as keywords" on the page's selection adds it to the topic's keywords
// once: the second time it is there already and nothing changes.
TEST_F(PageEditingWindow, SetAsKeywordsAddsTheSelectionOnce)
{
    TfrmMain& main = openSample();
    TopicNode* glossary = topicOf(QStringLiteral("topics\\glossary.htm"));
    click(glossary);
    ASSERT_TRUE(editorShows(QStringLiteral("The words of Quorix")));
    TDHTMLEditOperation& operation = panel->EditorToolBars().Operation();
    operation.ExecCommand(DECMD_SELECTALL);
    const QString selected = operation.GetSelText().simplified();
    ASSERT_TRUE(selected.contains(QStringLiteral("The words of Quorix"))) << selected.toStdString();
    const QString before = glossary->entry().Keywords;
    // Cleared so only the context action's change is seen.
    main.Qrx.ProjectChanged = false;
    operation.ContextMenuAction(EditorMenus::CtxSetAsKeywords);
    // Keywords are kept one per CR LF line; with none before, the selection alone becomes the
    // keywords.
    EXPECT_EQ(glossary->entry().Keywords, before.isEmpty() ? selected : before + QStringLiteral("\r\n") + selected);
    EXPECT_TRUE(main.Qrx.ProjectChanged);

    main.Qrx.ProjectChanged = false;
    operation.ContextMenuAction(EditorMenus::CtxSetAsKeywords);
    // A second run must neither append the selection again nor mark the project changed.
    EXPECT_FALSE(glossary->entry().Keywords.endsWith(selected + QStringLiteral("\r\n") + selected));
    EXPECT_FALSE(main.Qrx.ProjectChanged);
}

// Typing "(no-link)" into the URL field makes the topic a heading once the
// field is left; the topic options edit the topic.
TEST_F(PageEditingWindow, TheUrlFieldAndTheTopicOptionsEditTheTopic)
{
    TfrmMain& main = openSample();
    TopicNode* glossary = topicOf(QStringLiteral("topics\\glossary.htm"));
    click(glossary);
    ASSERT_TRUE(editorShows(QStringLiteral("The words of Quorix")));

    panel->Tabs()->setCurrentIndex(int(TPageTab::TopicOptions));
    // The idle update enables the option fields for the shown topic.
    main.UpdateIdle();
    ASSERT_TRUE(panel->KeywordsField()->isEnabled());
    main.Qrx.ProjectChanged = false;
    panel->KeywordsField()->setFocus();
    QTest::keyClick(panel->KeywordsField(), Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End and Return start a new line; each key writes the field back to the entry, where
    // lines end in CR LF.
    QTest::keyClick(panel->KeywordsField(), Qt::Key_Return);
    QTest::keyClicks(panel->KeywordsField(), QStringLiteral("vocabulary"));
    EXPECT_TRUE(glossary->entry().Keywords.endsWith(QStringLiteral("\r\nvocabulary"))) << glossary->entry().Keywords.toStdString();
    EXPECT_TRUE(main.Qrx.ProjectChanged);
    EXPECT_EQ(panel->ContextNumberField()->text(), glossary->entry().ContextNumber);
    panel->ContextNumberField()->selectAll();
    // All selected first so typing replaces it; the x is dropped, leaving "123".
    QTest::keyClicks(panel->ContextNumberField(), QStringLiteral("12x3"));
    EXPECT_EQ(glossary->entry().ContextNumber, QStringLiteral("123")) << "digits only";
    // Holds the box's state before the click; the click must flip the entry with it.
    const bool noTemplate = glossary->entry().ApplyTemp;
    EXPECT_EQ(panel->NoTemplateBox()->isChecked(), noTemplate);
    panel->NoTemplateBox()->click();
    EXPECT_EQ(glossary->entry().ApplyTemp, !noTemplate);

    // Text dragged from the page onto the title field becomes the title.
    QMimeData dragged;
    // Spaces, doubled spaces and the line break fold into single spaces with the ends trimmed: " A
    // dragged\ntitle " becomes "A dragged title".
    dragged.setText(QStringLiteral(" A  dragged\ntitle "));
    // The drag comes in over the field, then drops there.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main.TitleField(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main.TitleField(), &drop);
    EXPECT_EQ(main.TitleField()->text(), QStringLiteral("A dragged title"));
    // The tree node's text follows the title.
    EXPECT_EQ(glossary->text(), QStringLiteral("A dragged title"));

    // A template has no topic options.
    click(topicOf(QStringLiteral("template\\page.htm")));
    ASSERT_TRUE(editorShows(QStringLiteral("($content$)")));
    // Going back to a topic shows the tab again.
    EXPECT_FALSE(panel->Tabs()->isTabVisible(int(TPageTab::TopicOptions)));
    click(glossary);
    ASSERT_TRUE(editorShows(QStringLiteral("The words of Quorix")));
    EXPECT_TRUE(panel->Tabs()->isTabVisible(int(TPageTab::TopicOptions)));

    QLineEdit* url = main.UrlField();
    url->setFocus();
    url->selectAll();
    // Typing sets the status at once; the page is let go only when the field loses focus.
    QTest::keyClicks(url, QStringLiteral("(no-link)"));
    EXPECT_EQ(glossary->entry().Status, StatusNoLink);
    EXPECT_TRUE(main.ViewsEnabled()) << "loaded only once the field is left";
    main.TopicTreeView()->setFocus();
    // A no-link topic has no page, so the views turn off.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !main.ViewsEnabled(); }));
    EXPECT_TRUE(questions.isEmpty()) << "the page had no edits";
}

// An external editor gets the page's file, saved first when it has edits.
TEST_F(PageEditingWindow, AnExternalEditorGetsThePageFile)
{
    TfrmMain& main = openSample();
    const QString url = QStringLiteral("topics\\glossary.htm");
    click(topicOf(url));
    ASSERT_TRUE(editorShows(QStringLiteral("The words of Quorix")));
    QStringList started;
    // Stands in for starting a process: records the program and its arguments and reports success.
    panel->StartProgram = [&](const QString& program, const QStringList& arguments) {
        started = QStringList{program} + arguments;
        return true;
    };
    // The default editor, on the drop-down's button.
    TEditorToolBars& bars = panel->EditorToolBars();
    // A quoted program path with a space, then two arguments; the page's file is appended, giving
    // four items.
    bars.Operation().ExternalEditor = {QStringLiteral("\"/opt/my editor/edit\" --line 1")};
    bars.Operation().DefaultExtend = bars.Operation().ExternalEditor.front();
    // Stubbed so MakeExternalEditor needs no program on disk.
    bars.DescribeEditor = [](const QString&) { return TEditorToolBars::TEditorProgram{true, QStringLiteral("Edit"), {}}; };
    bars.MakeExternalEditor();
    main.Action(TCommandId::ExternalEditor)->trigger();
    EXPECT_EQ(started, (QStringList{QStringLiteral("/opt/my editor/edit"), QStringLiteral("--line"), QStringLiteral("1"),
                                    fileOf(url)}));

    started.clear();
    // Bolding all makes the page dirty, so the next launch first asks; the hook answers Yes, which
    // saves before starting.
    editor->ExecCommand(DECMD_SELECTALL);
    editor->ExecCommand(DECMD_BOLD);
    ASSERT_TRUE(editorShows(QStringLiteral("<b>")));
    prompts.OnMessage = [this](IUserPrompts::Kind, const QString& text, IUserPrompts::Buttons) {
        questions.append(text);
        return IUserPrompts::Yes;
    };
    main.Action(TCommandId::ExternalEditor)->trigger();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("The topic \"Glossary\" has been changed.")));
    EXPECT_TRUE(read(fileOf(url)).contains("<b>")) << "saved before the editor opens it";
    // Program, two arguments and the file, as before.
    EXPECT_EQ(started.size(), 4);
}

// An edit in the source view of a page with CR LF line ends: the page is
// saved with them, every other byte as it was.
TEST_F(PageEditingWindow, ASourceEditKeepsThePagesLineEnds)
{
    // A project of its own whose page has CR LF line ends and a non-ASCII title.
    const QString projectFile = makeProject(QStringLiteral("crlf"));
    const QString file = QFileInfo(projectFile).path() + QStringLiteral("/html/intro.htm");
    const QByteArray before = "<html>\r\n<head>\r\n<title>简介 Introduction</title>\r\n</head>\r\n<body>\r\n"
                              "<p>First line</p>\r\n<p>Second line</p>\r\n</body>\r\n</html>\r\n";
    write(file, before);
    TfrmMain& main = startWindow(projectFile);
    panel = main.findChild<TPagePanel*>();
    editor = main.Editor();
    // The page is the first child of the table of contents.
    click(main.Qrx.tnTableOfContents->firstChild());
    ASSERT_TRUE(editorShows(QStringLiteral("First line")));

    panel->Tabs()->setCurrentIndex(int(TPageTab::Source));
    QTextCursor cursor = panel->SourceView()->document()->find(QStringLiteral("Second"));
    ASSERT_FALSE(cursor.isNull());
    cursor.insertText(QStringLiteral("Other"));
    main.UpdateIdle();
    EXPECT_TRUE(main.Page().IsDirty);
    EXPECT_TRUE(main.Action(TCommandId::SaveSource)->isEnabled());
    main.Action(TCommandId::SaveSource)->trigger();
    // Expected bytes are the old ones with one word replaced, so any change to line ends or to the
    // title's encoding fails.
    EXPECT_EQ(read(file), QByteArray(before).replace("Second", "Other"));
    EXPECT_FALSE(main.Page().IsDirty);
}

} // namespace

// The picture button and the page's properties work on the topic's page:
// pictures of the project are linked from the page's folder, and the page
// dialog's change makes the page one to save.
TEST_F(PageEditingWindow, APictureAndPagePropertiesGoIntoTheTopicsPage)
{
    TfrmMain& main = openSample();
    click(topicOf(QStringLiteral("topics\\glossary.htm")));
    ASSERT_TRUE(editorShows(QStringLiteral("The words of Quorix")));
    TDHTMLEditOperation& operation = panel->EditorToolBars().Operation();
    // The project has just been opened and the topic saved, so nothing is unsaved.
    EXPECT_EQ(operation.ProjectFolder(), main.Qrx.RootDir);
    EXPECT_FALSE(operation.TopicUnsaved());
    QAction* picture = panel->EditorToolBars().Action(EDTAG_INSERTPICTURE);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture->isEnabled(); }));

    // The file chooser stub checks it opens in the project folder and picks a project picture,
    // which is linked from the topics folder as "../images/tip.gif".
    prompts.OnChooseFiles = [&](const QString&, const QString&, const QString& folder, bool) {
        EXPECT_EQ(folder, main.Qrx.RootDir);
        return QStringList{main.Qrx.RootDir + QStringLiteral("images/tip.gif")};
    };
    picture->trigger();
    EXPECT_TRUE(editorShows(QStringLiteral("<img alt=\"\" src=\"../images/tip.gif\">")));

    // Fills the next page properties dialog with a checked background colour before it is
    // accepted.
    AnswerNextDialog<TfrmPageProperties>([](TfrmPageProperties& dialog) {
        dialog.chkColour(TPageProperties::Background)->setChecked(true);
        dialog.framColour(TPageProperties::Background)->setText(QStringLiteral("#FFFBF0"));
    });
    operation.ContextMenuAction(EditorMenus::CtxPageProperties);
    EXPECT_EQ(editor->DOM()->body()->getAttribute(QStringLiteral("bgcolor")), QStringLiteral("#FFFBF0"));
    // The dirty flag follows the change later, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.Page().IsDirty; }));
}
