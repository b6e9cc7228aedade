/*
 * Exercises the new-project dialog, the select-topic dialog and the window's two ways of starting
 * a new project through their widgets, checking captions, enabled states and what the window does
 * with the answers. Tests that open the window replace its ExecDialog hook with a lambda that
 * fills the TfrmNew it receives and returns Accepted, so no modal loop runs; any other dialog is
 * rejected. The helpers below read the checked rows of the kind list, find a tool button by its
 * action's caption, and build a small compiled help file to import. The prompts, questions,
 * answer, settings and dir used here come from the MainWindowTest fixture.
 */
#include "Languages.h"
#include "MainWindowTestSupport.h"
#include "PageFolderFixture.h"
#include "TNativeHTMLHelpCompiler.h"
#include "TSearchingWindow.h"
#include "TTopicTreeView.h"
#include "TfrmNew.h"
#include "TfrmSelectTopic.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

// The new-project dialog, the select-topic dialog, and new projects made in
// the window from the start dialog and the "新建" button.
namespace {

// Row numbers are returned as strings, so a result of QStringList{"0"} means that exactly row 0 is
// checked.
QStringList checkedKinds(const TfrmNew& dialog)
{
    QStringList checked;
    for (int row = 0; row < dialog.kindList()->count(); ++row)
        if (dialog.kindList()->item(row)->checkState() == Qt::Checked)
            checked << QString::number(row);
    return checked;
}

// Only buttons whose default action's text equals `caption` exactly match. The first match is
// returned, or nullptr when there is none.
QToolButton* toolButton(QWidget& window, const QString& caption)
{
    for (QToolButton* button : window.findChildren<QToolButton*>())
        if (button->defaultAction() != nullptr && button->defaultAction()->text() == caption)
            return button;
    return nullptr;
}

// A small compiled help file in Chinese: two pages in its contents.
QString writeChineseHelp(const QString& folder)
{
    // Two pages with a contents file that nests the second entry under the first, so an import of
    // the result yields two topics.
    PageFolderFixture::writeFile(folder + "/a.htm", "<html><head><title>A</title></head><body><p>First</p></body></html>");
    PageFolderFixture::writeFile(folder + "/b.htm", "<html><head><title>B</title></head><body><p>Second</p></body></html>");
    PageFolderFixture::writeFile(folder + "/help.hhc",
        "<html><body><ul>"
        "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"First\"><param name=\"Local\" value=\"a.htm\"></object>"
        "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Second\"><param name=\"Local\" value=\"b.htm\"></object></ul>"
        "</ul></body></html>");
    // The project's lines end in CRLF. Its title and language are what the new-project dialog is
    // expected to propose after import.
    PageFolderFixture::writeFile(folder + "/help.hhp",
        "[OPTIONS]\r\nCompiled file=help.chm\r\nContents file=help.hhc\r\nDefault topic=a.htm\r\n"
        "Language=0x804\r\nTitle=Manual\r\n\r\n[FILES]\r\na.htm\r\nb.htm\r\n");
    TNativeHTMLHelpCompiler compiler;
    const TCompileResult result = compiler.CompileHHP(folder + "/help.hhp", [](const QString&) {}, {});
    // EXPECT does not stop the helper, so a failed compile still returns; the caller checks that
    // the returned path is a file.
    EXPECT_TRUE(result.Succeeded) << result.Message.toStdString();
    return result.CompiledFile;
}

} // namespace

// "新建" > from a compiled help file: the dialog proposes the file's title
// and language; the project imported opens in the window.
TEST_F(MainWindowTest, NewProjectFromAHelpFileOpensTheImport)
{
    const QString chm = writeChineseHelp(dir.filePath(QStringLiteral("source")));
    ASSERT_TRUE(QFileInfo(chm).isFile());
    TfrmMain& main = startWindow();
    const QString folder = dir.filePath(QStringLiteral("imported"));
    QString proposedTitle;
    int proposedLanguage = -1;
    // Kind is set before the help file is filled in, because filling the field is what proposes
    // the title and language. Both are read at that point, before the folder is set.
    main.ExecDialog = [&](QDialog& dialog) {
        auto* frm = qobject_cast<TfrmNew*>(&dialog);
        if (frm == nullptr)
            return int(QDialog::Rejected);
        frm->SetKind(NewFromChmFile);
        frm->chmField()->setText(chm);
        proposedTitle = frm->titleField()->text();
        proposedLanguage = frm->languageList()->currentIndex();
        frm->folderField()->setText(folder);
        EXPECT_TRUE(frm->okButton()->isEnabled());
        return int(QDialog::Accepted);
    };
    QToolButton* button = toolButton(main, QStringLiteral("新建"));
    ASSERT_NE(button, nullptr);
    // A real mouse click goes through the button's event handling, as a user's click does.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.HasProject(); }));

    EXPECT_EQ(proposedTitle, QStringLiteral("Manual"));
    // The help file's 0x804 must map to the table entry whose id is written with four digits,
    // 0x0804.
    EXPECT_EQ(proposedLanguage, LanguageTable().GetIndexById(QStringLiteral("0x0804")));
    // No message box was shown; on failure the recorded errors are printed.
    EXPECT_TRUE(prompts.Boxes.isEmpty()) << prompts.Errors().join('\n').toStdString();
    // The project file takes the help file's base name and goes into the chosen folder.
    EXPECT_EQ(main.Qrx.ProjectFilename, folder + QStringLiteral("/help.qrx"));
    EXPECT_EQ(main.Qrx.Language, QStringLiteral("0x0804"));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Quorix v5.45 - help.qrx"));
    // One topic for each of the two entries in the help file's contents.
    EXPECT_EQ(main.Qrx.Tree().topicCount(), 2);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/b.htm")).isFile());
    EXPECT_FALSE(main.findChild<TSearchingWindow*>()->isVisible());
}

// One kind checked and its page shown; the title and folder on that page
// (kind 3 needs neither); "确定" only with the values complete.
TEST_F(MainWindowTest, NewProjectDialogFollowsTheKind)
{
    const QString proposed = dir.filePath(QStringLiteral("Quorix Projects/Project1"));
    // The folder passed in is the one the dialog proposes for the kinds that keep it.
    TfrmNew dialog(proposed, prompts);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("新建项目"));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "fixed size";
    ASSERT_EQ(dialog.kindList()->count(), 4);
    EXPECT_EQ(dialog.kindList()->item(3)->text(), QStringLiteral("转换 Windows 帮助工作室项目 (.HHP) "));
    EXPECT_EQ(checkedKinds(dialog), QStringList{"0"});
    EXPECT_EQ(dialog.titleField()->text(), QStringLiteral("New Help"));
    EXPECT_EQ(dialog.folderField()->text(), proposed);
    EXPECT_EQ(dialog.folderLabel()->text(), QStringLiteral("Project Folder:"));
    EXPECT_TRUE(dialog.okButton()->isEnabled());

    // panelPage is the page that holds the shared title and folder panel. For NewFromHhpProject
    // the stack still shows that kind's own page, but the panel sits on the blank-project page.
    // folderProposed tells whether SetKind puts back the proposed folder or empties the field.
    const struct {
        int kind;
        int panelPage;
        const char* label;
        bool folderProposed;
        bool okAtFirst;
    } cases[] = {
        {NewFromHtmlFiles, NewFromHtmlFiles, "HTML Position:", false, false},
        {NewFromChmFile, NewFromChmFile, "Project Folder:", true, false},
        {NewFromHhpProject, NewBlankProject, "Project Folder:", true, false},
        {NewBlankProject, NewBlankProject, "Project Folder:", true, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.kind);
        // "/typed" is entered before each switch, so the folder check shows that SetKind replaces
        // what was typed rather than keeping it.
        dialog.folderField()->setText(QStringLiteral("/typed"));
        dialog.SetKind(test.kind);
        EXPECT_EQ(checkedKinds(dialog), QStringList{QString::number(test.kind)});
        EXPECT_EQ(dialog.pages()->currentIndex(), test.kind);
        EXPECT_EQ(dialog.titleFolderPanel()->parentWidget(), dialog.pages()->widget(test.panelPage));
        EXPECT_EQ(dialog.folderLabel()->text(), QString::fromLatin1(test.label));
        EXPECT_EQ(dialog.folderField()->text(), test.folderProposed ? proposed : QString())
            << "switching kinds replaces the typed folder";
        EXPECT_EQ(dialog.okButton()->isEnabled(), test.okAtFirst);
    }

    // What each kind still needs.
    dialog.SetKind(NewFromHtmlFiles);
    dialog.folderField()->setText(dir.path());
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    // A title of spaces only counts as missing, so the title is judged after trimming.
    dialog.titleField()->setText(QStringLiteral("  "));
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.SetKind(NewFromChmFile);
    dialog.titleField()->setText(QStringLiteral("Help"));
    dialog.chmField()->setText(QStringLiteral("/h/help.chm"));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    // Switching to the .hhp kind disables OK again until its own project file is named, even
    // though title and folder are filled.
    dialog.SetKind(NewFromHhpProject);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.hhpField()->setText(QStringLiteral("/h/help.hhp"));
    EXPECT_TRUE(dialog.okButton()->isEnabled());

    // Ticking another entry's check box selects it; unticking the selected
    // one leaves it ticked.
    dialog.kindList()->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(dialog.Kind(), NewFromHtmlFiles);
    EXPECT_EQ(checkedKinds(dialog), QStringList{"1"});
    dialog.kindList()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(checkedKinds(dialog), QStringList{"1"});
}

TEST_F(MainWindowTest, NewProjectDialogPages)
{
    TfrmNew dialog(dir.filePath(QStringLiteral("p")), prompts);
    // Kind 1: the title modes, keeping the folders by default.
    ASSERT_EQ(dialog.titleModeList()->count(), PageTitleModeCount);
    EXPECT_EQ(dialog.titleModeList()->itemText(0), QStringLiteral("之间 <title> 与 </title> 在源中"));
    EXPECT_EQ(dialog.titleModeList()->itemText(3), QStringLiteral("整个文件名"));
    EXPECT_EQ(dialog.titleModeList()->currentIndex(), 0);
    EXPECT_TRUE(dialog.keepStructureBox()->isChecked());
    EXPECT_EQ(dialog.keepStructureBox()->text(), QStringLiteral("保持文件夹结构"));
    // Kind 2: every language of the table, U.S. English first chosen.
    EXPECT_EQ(dialog.languageList()->count(), LanguageTable().GetCount());
    // The language list starts on the table entry for 0x0409 rather than on row 0.
    EXPECT_EQ(dialog.languageList()->currentIndex(), LanguageTable().GetIndexById(QStringLiteral("0x0409")));
    EXPECT_EQ(dialog.languageList()->maxVisibleItems(), 15);
    EXPECT_FALSE(dialog.extractBox()->isChecked());

    // The "..." buttons ask through the prompts with their filters.
    QStringList filters;
    // Both buttons ask for a single file; the filter arrives as "description|pattern". Each button
    // writes the chosen path into its own field.
    prompts.OnChooseFiles = [&](const QString&, const QString& filter, const QString&, bool several) {
        EXPECT_FALSE(several);
        filters << filter;
        return QStringList{QStringLiteral("/chosen/file")};
    };
    dialog.chmButton()->click();
    dialog.hhpButton()->click();
    EXPECT_EQ(filters, (QStringList{"Windows HTML 帮助(*.CHM)|*.chm", "HTML 帮助工作室项目(*.hhp)|*.hhp"}));
    EXPECT_EQ(dialog.chmField()->text(), QStringLiteral("/chosen/file"));
    EXPECT_EQ(dialog.hhpField()->text(), QStringLiteral("/chosen/file"));

    // The folder's "..." makes the folder typed and opens the picker on it.
    const QString typed = dir.filePath(QStringLiteral("new/deeper"));
    // The typed folder does not exist yet; the folder button creates it and opens the picker on
    // it.
    dialog.folderField()->setText(typed);
    QString pickerFolder;
    prompts.OnAskForFolder = [&](QString& folder, const QString& caption) {
        pickerFolder = folder;
        EXPECT_EQ(caption, QStringLiteral("Select a folder:"));
        folder = dir.filePath(QStringLiteral("picked"));
        return true;
    };
    dialog.folderButton()->click();
    EXPECT_EQ(pickerFolder, typed);
    EXPECT_TRUE(QFileInfo(typed).isDir());
    EXPECT_EQ(dialog.folderField()->text(), dir.filePath(QStringLiteral("picked")));

    // What the window reads back.
    dialog.SetKind(NewFromHtmlFiles);
    // Request trims spaces around the folder, so the padded text reads back as `typed`.
    dialog.folderField()->setText(QStringLiteral(" ") + typed + QStringLiteral(" "));
    dialog.titleModeList()->setCurrentIndex(2);
    dialog.keepStructureBox()->setChecked(false);
    const TNewProject request = dialog.Request();
    EXPECT_EQ(request.Kind, NewFromHtmlFiles);
    EXPECT_EQ(request.Folder, typed);
    EXPECT_EQ(request.TitleMode, TPageTitleMode::NameWithoutExtension);
    EXPECT_FALSE(request.KeepStructure);
}

// The start dialog's "创建一个新项目" makes the blank project in the window.
TEST_F(MainWindowTest, StartDialogCreatesANewProject)
{
    TfrmMain& main = startWindow();
    const QString folder = dir.filePath(QStringLiteral("blank"));
    int shownKind = -1;
    // The hook records which kind the start dialog's choice shows in TfrmNew; row 0 of the start
    // dialog's kind list leads to NewBlankProject.
    main.ExecDialog = [&](QDialog& dialog) {
        auto* frm = qobject_cast<TfrmNew*>(&dialog);
        EXPECT_NE(frm, nullptr);
        if (frm == nullptr)
            return int(QDialog::Rejected);
        shownKind = frm->Kind();
        frm->folderField()->setText(folder);
        return int(QDialog::Accepted);
    };
    TfrmStart* start = main.StartDialog();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->button(TfrmStart::CreateProject)->isEnabled());
    // The create option must be checked and a row chosen before accept, because accept acts on
    // that choice.
    start->button(TfrmStart::CreateProject)->setChecked(true);
    start->kindList()->setCurrentRow(0);
    start->accept();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.HasProject(); }));

    EXPECT_EQ(shownKind, NewBlankProject);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Quorix v5.45 - unnamed.qrx"));
    // RootDir ends with a separator, unlike the folder typed in the dialog.
    EXPECT_EQ(main.Qrx.RootDir, folder + QLatin1Char('/'));
    EXPECT_EQ(main.Qrx.Tree().topicCount(), 6);
    EXPECT_TRUE(main.TopicTreeView()->isEnabled());
    EXPECT_TRUE(main.Action(TCommandId::CloseProject)->isEnabled());
    // UpdateIdle refreshes the actions' enabled states, which the save action check depends on.
    main.UpdateIdle();
    EXPECT_TRUE(main.SaveToolAction()->isEnabled()) << "a new project is changed";
    // After creation the table-of-contents root is selected and expanded.
    EXPECT_EQ(main.TopicTreeView()->currentIndex(), main.Qrx.Tree().indexOf(main.Qrx.tnTableOfContents));
    EXPECT_TRUE(main.TopicTreeView()->isExpanded(main.TopicTreeView()->currentIndex()));
}

// "新建" over a changed project asks first: Cancel keeps it, No makes the
// new one, here from a folder of pages with the searching window.
TEST_F(MainWindowTest, NewButtonAsksFirst)
{
    const QString file = makeProject(QStringLiteral("work"));
    TfrmMain& main = startWindow(file);
    // Marking the project changed is what makes the button ask before replacing it.
    main.Qrx.ProjectChanged = true;
    const QString site = dir.filePath(QStringLiteral("site"));
    PageFolderFixture::write(site);
    int dialogs = 0;
    main.ExecDialog = [&](QDialog& dialog) {
        ++dialogs;
        auto* frm = qobject_cast<TfrmNew*>(&dialog);
        if (frm == nullptr)
            return int(QDialog::Rejected);
        frm->SetKind(NewFromHtmlFiles);
        frm->folderField()->setText(site);
        return int(QDialog::Accepted);
    };
    QToolButton* button = toolButton(main, QStringLiteral("新建"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());

    // Cancel stops before any dialog, so the counter stays 0 and the old project stays open.
    answer = IUserPrompts::Cancel;
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("The project has changed.\nDo you want to save the changes?"));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(main.Qrx.ProjectFilename, file);

    // No discards the changes without saving and goes on to the new-project dialog; `dialogs`
    // counts every call of the hook.
    answer = IUserPrompts::No;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(main.Qrx.RootDir, site + QLatin1Char('/'));
    // The import gives four topics beyond the fixture's pages.
    EXPECT_EQ(main.Qrx.Tree().topicCount(), PageFolderFixture::PageCount + 4);
    auto* searching = main.findChild<TSearchingWindow*>();
    ASSERT_NE(searching, nullptr);
    // The searching window is hidden when the search ends but keeps the last file name it showed.
    EXPECT_FALSE(searching->isVisible()) << "closed once the search ended";
    EXPECT_TRUE(searching->Text().endsWith(QStringLiteral(".htm")) || searching->Text().endsWith(QStringLiteral(".html")));
    EXPECT_NE(main.cursor().shape(), Qt::WaitCursor) << "the wait cursor is gone";
    // The project that was left is stored first among the recent projects read from the fixture's
    // settings.
    EXPECT_EQ(TRecentProjects(settings).Stored().value(0), file) << "the project left is a recent one";
}

// The select-topic dialog shows the project's own tree through a filter,
// finds the address, and changes nothing of the main tree.
TEST_F(MainWindowTest, SelectTopicDialog)
{
    TfrmMain& main = startWindow(makeProject(QStringLiteral("pick")));
    TQrx& project = main.Qrx;
    // The chapter is collapsed and its sibling selected in the main tree, so the checks below can
    // show that the dialog changes neither.
    TopicNode* chapter = project.tnTableOfContents->child(1);
    project.Tree().setExpanded(chapter, false);
    project.Tree().select(project.tnTableOfContents->child(0));

    TfrmSelectTopic dialog(project, prompts, &main);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选择主题"));
    EXPECT_EQ(dialog.model().sourceModel(), &project.Tree());
    // The address is set with surrounding spaces before Initialize. Initialize trims it and
    // selects the node whose Url matches, here the chapter's first child.
    dialog.AddressField()->setText(QStringLiteral(" setup.htm "));
    dialog.Initialize(TSelectTopicModel::PickTopic);
    QTreeView* view = dialog.treeView();
    EXPECT_EQ(dialog.model().rowCount(), 2);
    EXPECT_EQ(dialog.model().NodeAt(view->currentIndex()), chapter->child(0));
    EXPECT_EQ(dialog.AddressField()->text(), QStringLiteral("setup.htm"));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_FALSE(chapter->expanded()) << "the main tree keeps its own branches";
    EXPECT_EQ(project.Tree().selected(), project.tnTableOfContents->child(0)) << "and its selection";
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);

    // A root or a heading names no page.
    view->setCurrentIndex(dialog.model().IndexOf(chapter));
    EXPECT_TRUE(dialog.AddressField()->text().isEmpty());
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    // Expand-all expands branches in the dialog's filtered model only; the main tree's node stays
    // collapsed.
    dialog.expandAllButton()->click();
    EXPECT_TRUE(dialog.model().IsExpanded(dialog.model().IndexOf(chapter)));
    EXPECT_FALSE(chapter->expanded());

    // "..." names a page of the folder relative to it.
    prompts.OnChooseFiles = [&](const QString&, const QString& filter, const QString& folder, bool) {
        EXPECT_EQ(filter, QStringLiteral("HTML 文件 (*.html, *.htm)|*.html;*.htm"));
        return QStringList{folder + QStringLiteral("sub/page.htm")};
    };
    dialog.browseButton()->click();
    EXPECT_EQ(dialog.AddressField()->text(), QStringLiteral("sub\\page.htm"));

    // "无": OK with no address.
    dialog.noneButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.AddressField()->text().isEmpty());

    // An address in another letter case selects nothing.
    TfrmSelectTopic other(project, prompts, &main);
    // Addresses are matched with exact letter case, so "Intro.htm" selects no node.
    other.AddressField()->setText(QStringLiteral("Intro.htm"));
    other.Initialize(TSelectTopicModel::PickTopic);
    EXPECT_FALSE(other.treeView()->currentIndex().isValid());

    // Templates only.
    TfrmSelectTopic templates(project, prompts, &main);
    // PickTemplate shows only the "Templates" root, and OK stays disabled while nothing is picked.
    templates.Initialize(TSelectTopicModel::PickTemplate);
    EXPECT_EQ(templates.model().rowCount(), 1);
    EXPECT_EQ(templates.model().index(0, 0).data().toString(), QStringLiteral("Templates"));
    EXPECT_FALSE(templates.okButton()->isEnabled());
}
