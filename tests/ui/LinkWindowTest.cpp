// A picture from outside the project, links and bookmarks put into a page
// in the real window through the editor's tool buttons and their dialogs,
// saved, shown in the preview and followed in the web help built from the
// project.
#include "MainWindowTestSupport.h"

#include "BuildSwitches.h"
#include "IDHTMLEdit.h"
#include "IHTMLDocument.h"
#include "IHTMLElement.h"
#include "IHTMLTxtRange.h"
#include "IHTMLBrowser.h"
#include "Paths.h"
#include "TPageState.h"
#include "TBuildRunner.h"
#include "TCompilerLineFilter.h"
#include "TDHTMLEditOperation.h"
#include "TEditorToolBars.h"
#include "TPagePanel.h"
#include "TTopicTreeView.h"
#include "TfrmBookmark.h"
#include "TfrmInsertHyperlink.h"
#include "TfrmSelectTopic.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

using namespace DHTMLEdit;

namespace {

constexpr int LoadTimeoutMs = 20000;

// Runs `answer` on the next modal dialog of type T once it shows.
template <typename T>
void answerDialog(std::function<void(T&)> answer)
{
    // The timer has no parent, so it outlives this call and keeps polling every 20 ms. The dialog
    // is opened with exec() by a later click, which blocks the test, so polling inside that
    // dialog's event loop is how the answer gets to run. Stopping and deleting the timer before
    // calling `answer` makes the answer run once, even when it opens a nested modal dialog whose
    // event loop would keep timers firing.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        // activeModalWidget gives the topmost modal widget. The cast yields null while no dialog
        // or a dialog of another type is showing, so the timer simply tries again on its next
        // tick.
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        answer(*dialog);
    });
    timer->start();
}

// Runs a script beside a web view's page and gives its answer.
QVariant viewScript(QWebEngineView* view, const QString& script)
{
    QVariant result;
    bool done = false;
    // runJavaScript is asynchronous and only calls back from the event loop. The flag and the
    // result are filled in the callback, and qWaitFor spins the loop for up to 10 s until they are
    // set. ApplicationWorld keeps the script's variables apart from the page's own scripts while
    // sharing its DOM.
    view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << "the page did not answer";
    // If the page never answers, this is an invalid QVariant and the failure has already been
    // recorded.
    return result;
}

QString readText(const QString& file)
{
    QFile in(file);
    // A file that cannot be opened reads as an empty string, so the caller's contains() checks
    // fail instead of aborting. The bytes are decoded as UTF-8.
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

// Adds tree and editor lookups to the main-window fixture. The test body must set `panel` and
// `editor` before `selectParagraph` or `press` is used.
class LinkWindowTest : public MainWindowTest {
protected:
    TopicNode* topicOf(const QString& url) const
    {
        TopicNode* found = nullptr;
        // The callback returns true until a match is found and false after it. The comparison is
        // exact, so a Url such as "topics\\welcome.htm" must match the stored backslashes and
        // letter case. The result is nullptr when no entry has that Url.
        window->Qrx.Tree().forEachNode([&](TopicNode* node) {
            if (node->entry().Url == url)
                found = node;
            return found == nullptr;
        });
        return found;
    }
    // Selects the content of the paragraph that reads `text`.
    bool selectParagraph(const QString& text)
    {
        // Walks every P element of the editor's current DOM and compares its trimmed innerText
        // exactly, so the first paragraph that reads `text` wins. Selecting its text range makes
        // it the selection that the editor's tool buttons act on.
        for (const std::shared_ptr<IHTMLElement>& p : editor->DOM()->getElementsByTagName(QStringLiteral("P"))) {
            if (p->innerText().trimmed() == text) {
                p->createTextRange()->select();
                return true;
            }
        }
        return false;
    }
    void press(int tag)
    {
        // ASSERT in this void helper returns from `press` only, so the failure is recorded and the
        // test goes on to its next step.
        QToolButton* button = panel->EditorToolBars().Button(tag);
        ASSERT_NE(button, nullptr);
        // The toolbar may enable the button only after the selection changes, and clicking a
        // disabled button would do nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->isEnabled(); }));
        button->click();
    }

    TPagePanel* panel = nullptr;
    IDHTMLEdit* editor = nullptr;
};

} // namespace

TEST_F(LinkWindowTest, APictureFromOutsideALinkToATopicAndOneToABookmarkReachTheWebHelp)
{
    // The window is started on the project that copySample returns, so the edits and the save
    // below go to that project.
    TfrmMain& main = startWindow(copySample());
    panel = main.findChild<TPagePanel*>();
    ASSERT_NE(panel, nullptr);
    editor = main.Editor();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    // Urls in the topic tree are stored with backslashes and relative to the project root.
    const QString url = QStringLiteral("topics\\welcome.htm");
    TopicNode* page = topicOf(url);
    TopicNode* other = topicOf(QStringLiteral("topics\\writing\\links-bookmarks.htm"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(other, nullptr);
    // The window tells the command layer its project folder.
    TDHTMLEditOperation& operation = panel->EditorToolBars().Operation();
    // This is set only when the window has not already set it. The lambda reads RootDir on each
    // call. The picture step relies on it to tell that the chosen file lies outside the project.
    if (!operation.ProjectFolder)
        operation.ProjectFolder = [&main] { return main.Qrx.RootDir; };
    // Selecting the node loads the page into the editor. The edits below need a finished,
    // non-empty DOM, which can take up to LoadTimeoutMs.
    main.Qrx.Tree().select(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->Busy() && editor->DOM() != nullptr
                                             && !editor->DocumentHTML().isEmpty(); }, LoadTimeoutMs));
    // Three paragraphs of the author's at the end of the page.
    const std::shared_ptr<IHTMLTxtRange> end = editor->DOM()->body()->createTextRange();
    // A range over the whole body, collapsed to its end, so the pasted paragraphs follow the
    // page's own content. Each paragraph has a distinct text that selectParagraph can find.
    end->collapse(false);
    end->pasteHTML(QStringLiteral("<p>Target here</p><p>See the links</p><p>Jump up</p><p>Picture</p>"));

    // A picture from outside the project, copied beside the page when the
    // author agrees, in place of the last paragraph's text.
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    // The 9-pixel width is what the preview check reads back as naturalWidth.
    QImage shot(9, 6, QImage::Format_RGB32);
    shot.fill(Qt::blue);
    ASSERT_TRUE(shot.save(outside.filePath(QStringLiteral("shot.png"))));
    prompts.OnChooseFiles = [&](const QString&, const QString&, const QString&, bool) {
        return QStringList{outside.filePath(QStringLiteral("shot.png"))};
    };
    prompts.OnMessage = [](IUserPrompts::Kind, const QString& text, IUserPrompts::Buttons) {
        EXPECT_TRUE(text.startsWith(QStringLiteral("The pictures you selected are outside of the project folder.")))
            << text.toStdString();
        return IUserPrompts::Yes;
    };
    // The save request is answered with the folder and name it proposes, which puts the copy at
    // topics\shot.png beside the page.
    prompts.OnChooseSaveFile = [](const TRecordingPrompts::TSaveFileRequest& request) {
        return QDir(request.Folder).filePath(request.Name);
    };
    ASSERT_TRUE(selectParagraph(QStringLiteral("Picture")));
    press(EDTAG_INSERTPICTURE);
    const QString copy = ProjectFilePath(main.Qrx.RootDir, QStringLiteral("topics\\shot.png"));
    EXPECT_TRUE(QFileInfo::exists(copy));
    // The picture replaces the selected text inside its paragraph, and its src is relative to the
    // page's folder.
    ASSERT_TRUE(editor->DocumentHTML().contains(QStringLiteral("<p><img alt=\"\" src=\"shot.png\">")))
        << editor->DocumentHTML().toStdString();

    // A bookmark around the first.
    ASSERT_TRUE(selectParagraph(QStringLiteral("Target here")));
    // Each answer must be armed before `press`, because the button opens its dialog modally and
    // press does not return until that dialog closes.
    answerDialog<TfrmBookmark>([](TfrmBookmark& dialog) {
        dialog.NameBox()->setText(QStringLiteral("target"));
        dialog.accept();
    });
    press(EDTAG_INSERTBOOKMARK);
    ASSERT_TRUE(editor->DocumentHTML().contains(QStringLiteral("<a name=\"target\">Target here</a>")));

    // A link to another topic, picked in the select-topic dialog.
    ASSERT_TRUE(selectParagraph(QStringLiteral("See the links")));
    // The inner answer is armed before InternalPageButton opens the select-topic dialog from
    // inside this dialog's own modal loop. The expected address is the other topic relative to
    // topics\welcome.htm, written with forward slashes.
    answerDialog<TfrmInsertHyperlink>([&](TfrmInsertHyperlink& dialog) {
        answerDialog<TfrmSelectTopic>([&](TfrmSelectTopic& picker) {
            picker.expandAllButton()->click();
            picker.treeView()->setCurrentIndex(picker.model().IndexOf(other));
            picker.okButton()->click();
        });
        dialog.InternalPageButton()->click();
        EXPECT_EQ(dialog.AddressBox()->text(), QStringLiteral("writing/links-bookmarks.htm"));
        dialog.accept();
    });
    press(EDTAG_INSERTHYPERLINK);

    // A link to the bookmark, chosen from the page's own.
    ASSERT_TRUE(selectParagraph(QStringLiteral("Jump up")));
    // The bookmark box is filled from the page's own anchors, so "target" must be there from the
    // bookmark step. findText returns -1 when it is missing.
    answerDialog<TfrmInsertHyperlink>([](TfrmInsertHyperlink& dialog) {
        EXPECT_GE(dialog.BookmarkBox()->findText(QStringLiteral("target")), 0);
        dialog.BookmarkBox()->setCurrentIndex(dialog.BookmarkBox()->findText(QStringLiteral("target")));
        dialog.accept();
    });
    press(EDTAG_INSERTHYPERLINK);

    // Save becomes enabled only once the page counts as changed. The file is read right after
    // trigger, so the saved text must already be on disk when trigger returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.Action(TCommandId::SavePage)->isEnabled(); }));
    main.Action(TCommandId::SavePage)->trigger();
    const QString saved = readText(ProjectFilePath(main.Qrx.RootDir, url));
    EXPECT_TRUE(saved.contains(QStringLiteral("<a name=\"target\">Target here</a>"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("<a href=\"writing/links-bookmarks.htm\">See the links</a>")));
    EXPECT_TRUE(saved.contains(QStringLiteral("<a href=\"#target\">Jump up</a>")));
    EXPECT_TRUE(saved.contains(QStringLiteral("<img alt=\"\" src=\"shot.png\">")));

    // The preview shows the copied picture.
    panel->Tabs()->setCurrentIndex(int(TPageTab::Preview));
    // The preview's web view is looked for first as a child of the tab's widget, then as that
    // widget itself.
    auto* preview = panel->Preview()->widget()->findChild<QWebEngineView*>();
    if (preview == nullptr)
        preview = qobject_cast<QWebEngineView*>(panel->Preview()->widget());
    ASSERT_NE(preview, nullptr);
    // Each poll runs the script once and waits up to 10 s for it. The picture counts as shown only
    // when it has loaded from the copied file, which gives naturalWidth 9; a missing or unloaded
    // image gives false or 0.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return viewScript(preview, QStringLiteral("(function () { const p = document.querySelector('img[src=\"shot.png\"]');"
                                                  " return !!p && p.complete && p.naturalWidth; })()"))
                   .toInt()
               == 9;
    }, LoadTimeoutMs)) << "the preview does not show the picture";

    // The web help's copy of the page leads to the other topic's copy and
    // to its own bookmark.
    TCompilerLineFilter lines;
    QStringList errors;
    // Build output lines are dropped and error lines are collected for the failure message. The
    // empty OnShowResult keeps the runner from showing its result after the build.
    TBuildRunner runner(main.Qrx, lines, [](const QString&) {}, [&](const QString& e) { errors.append(e); });
    runner.OnShowResult = [](const QString&) {};
    ASSERT_TRUE(runner.Run(boWebHelp)) << errors.join(QLatin1Char('\n')).toStdString();
    const QString output = ResolveProjectPath(main.Qrx.RootDir, main.Qrx.WebHelpOutputFolder);
    QString built;
    QString builtFile;
    // The output may hold several welcome.htm files in its subfolders. The loop stops at the first
    // one that holds the new paragraphs, and builtFile keeps that file's path.
    QDirIterator files(output, {QStringLiteral("welcome.htm")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext() && built.isEmpty()) {
        builtFile = files.next();
        if (readText(builtFile).contains(QStringLiteral("Jump up")))
            built = readText(builtFile);
    }
    ASSERT_FALSE(built.isEmpty()) << "no page of the web help holds the new paragraphs";
    // Only the end of the href is fixed, because the web help may place the other topic's copy on
    // another relative path. The capture excludes '#' and quotes, so it names a file.
    const QRegularExpression toTopic(QStringLiteral("<a href=\"([^\"#]*links-bookmarks\\.htm)\">See the links</a>"));
    const QRegularExpressionMatch link = toTopic.match(built);
    ASSERT_TRUE(link.hasMatch()) << built.toStdString();
    // The captured href, resolved from the built page's folder, must name a file that exists in
    // the output.
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(builtFile).path() + QLatin1Char('/') + link.captured(1)));
    EXPECT_TRUE(built.contains(QStringLiteral("<a href=\"#target\">Jump up</a>")));
    EXPECT_TRUE(built.contains(QStringLiteral("<a name=\"target\">Target here</a>")));
    EXPECT_TRUE(built.contains(QStringLiteral("<img alt=\"\" src=\"shot.png\">")));
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(builtFile).path() + QStringLiteral("/shot.png")));
}
