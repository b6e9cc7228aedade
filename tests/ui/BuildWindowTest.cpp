// The build command in the window: the build dialog, the output window, the
// status bar, and the unattended build of the program.
#include "MainWindowTestSupport.h"
#include "ProgramFolder.h"
#include "RecordingDocumentBuilder.h"
#include "TFakeHTMLHelpCompiler.h"
#include "TfrmBuild.h"
#include "TfrmBuildOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Adds to the main-window fixture a way to answer the build dialog without showing it, and counts
// how often that dialog was run.
class BuildWindowTest : public MainWindowTest {
protected:
    // Runs the build dialog as the author would: `edit` changes it, then "开始".
    void startDialogWith(std::function<void(TfrmBuild&)> edit)
    {
        // ExecDialog takes the place of each modal dialog run. Dialogs other than the build dialog
        // are rejected at once, so only the build dialog is driven.
        window->ExecDialog = [this, edit](QDialog& dialog) {
            auto* build = qobject_cast<TfrmBuild*>(&dialog);
            if (build == nullptr)
                return int(QDialog::Rejected);
            ++dialogs;
            // Questions asked during the build are answered Yes. Because edit runs after this
            // line, it can install its own handler, as the locked-document test does.
            prompts.OnMessage = [](IUserPrompts::Kind, const QString&, IUserPrompts::Buttons) {
                return IUserPrompts::Yes;
            };
            edit(*build);
            // The start button runs the dialog's own checks, so the returned result is Accepted
            // only when the entered values pass them.
            build->btnStart->click();
            return build->result();
        };
    }

    // Counts build dialogs driven by startDialogWith; tests expect 1 to show that the command
    // reached the dialog exactly once.
    int dialogs = 0;
};

// Builds the dialog directly on a project held only in memory, with its own recording prompts, so
// no main window is involved.
TEST_F(BuildWindowTest, DialogPagesFieldsAndStartValidation)
{
    TQrx project;
    project.RootDir = dir.filePath(QStringLiteral("help")) + QLatin1Char('/');
    project.CompiledFile = QStringLiteral("out\\help.chm");
    project.HHPFolder = QStringLiteral("/tmp/hhp");
    project.DeleteProject = false;
    project.ViewCompiledFile = false;
    project.SingleHtmlFilename = QStringLiteral("all.htm");
    project.CHMSetting.Compiler = QStringLiteral("native");

    TRecordingPrompts dialogPrompts;
    // Tag 5 lands on the fifth page, the single HTML one, as the ActivePage check shows.
    TfrmBuild dialog(project, TBuildDialogModel::PageOfTag(5), dialogPrompts);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("构建帮助文件"));
    ASSERT_EQ(dialog.pcPages->count(), 5);
    const QStringList pages = {QStringLiteral("HTML 帮助 (CHM)"), QStringLiteral("网络帮助"), QStringLiteral("Word 文档"),
                               QStringLiteral("PDF"), QStringLiteral("单个 HTML 文件")};
    for (int page = 0; page < 5; ++page) {
        EXPECT_EQ(dialog.pcPages->tabText(page), pages[page]);
        EXPECT_FALSE(dialog.pcPages->tabIcon(page).isNull());
    }
    EXPECT_EQ(dialog.ActivePage(), bpSingleHtml);
    EXPECT_EQ(dialog.edtCompiledFile->text(), QStringLiteral("out\\help.chm"));
    EXPECT_EQ(dialog.edtSingleHtmlFile->text(), QStringLiteral("all.htm"));
    EXPECT_FALSE(dialog.cbViewCompiled->isChecked());
    EXPECT_EQ(dialog.cbViewCompiled->text(), QStringLiteral("编译完成后查看已编译的文件"));
    EXPECT_EQ(dialog.btnStart->text(), QStringLiteral("开始"));
    EXPECT_EQ(dialog.btnCancel->text(), QStringLiteral("取消"));
    // The project's compiler is the one shown, and the one picked is the one stored.
    EXPECT_EQ(dialog.cbCompiler->currentText(), HTMLHelpCompilerCaption(EHTMLHelpCompiler::Native));
    // Items carry the compiler value as int data, so findData picks the entry and Values() reads
    // the stored choice back from it.
    dialog.cbCompiler->setCurrentIndex(dialog.cbCompiler->findData(int(EHTMLHelpCompiler::Chmcmd)));
    EXPECT_EQ(dialog.Values().Compiler, EHTMLHelpCompiler::Chmcmd);

    // The project folder only while its box is checked.
    EXPECT_FALSE(dialog.edtHhpFolder->isEnabled());
    EXPECT_FALSE(dialog.btnHhpFolder->isEnabled());
    dialog.cbOutputHhp->setChecked(true);
    EXPECT_TRUE(dialog.edtHhpFolder->isEnabled());
    EXPECT_TRUE(dialog.btnHhpFolder->isEnabled());

    // The options open the project settings on their output's page.
    ASSERT_EQ(dialog.OptionButtons.size(), 5);
    QList<int> settingsPages;
    // Stands in for the settings window: it records which page each button asks for, and returning
    // false reports that nothing changed.
    dialog.OpenSettings = [&](int page, TBuildDialogValues&) {
        settingsPages.append(page);
        return false;
    };
    for (QPushButton* options : dialog.OptionButtons)
        options->click();
    // The five buttons ask for settings pages 1 to 5, one above the dialog's own page indexes.
    EXPECT_EQ(settingsPages, (QList<int>{1, 2, 3, 4, 5}));
    // ChmHelpPage must name a file that exists, not only a path.
    EXPECT_TRUE(QFileInfo(TfrmBuild::ChmHelpPage()).isFile()) << TfrmBuild::ChmHelpPage().toStdString();

    // A failed check is shown, focuses its field and keeps the dialog open.
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.edtSingleHtmlFile->clear();
    dialog.btnStart->click();
    EXPECT_EQ(dialogPrompts.Errors(), QStringList{QStringLiteral("Please specify File name!")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.edtSingleHtmlFile->hasFocus());

    // On the CHM page with the box checked, using the project folder itself as the output folder
    // is the second rejected case.
    dialog.pcPages->setCurrentIndex(bpChm);
    dialog.edtHhpFolder->setText(project.RootDir);
    dialog.btnStart->click();
    EXPECT_EQ(dialogPrompts.Errors().last(), QStringLiteral("Html Help Workshop project folder cannot be the same as the Project "
                                            "Rootfolder. Please specify another one!"));
    // With the box unchecked the folder is no longer checked, so the start passes with no third
    // error and the dialog accepts.
    dialog.cbOutputHhp->setChecked(false);
    dialog.btnStart->click();
    EXPECT_EQ(dialogPrompts.Errors().size(), 2);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The "..." buttons start from the entered path resolved against the project
// folder; a missing output folder is created first.
TEST_F(BuildWindowTest, PickersStartFromTheProjectFolder)
{
    // "<Project_Folder>_output" resolves against RootDir without its trailing slash, which places
    // help_output next to help.
    TQrx project;
    project.RootDir = dir.filePath(QStringLiteral("help")) + QLatin1Char('/');
    project.CompiledFile = QStringLiteral("<Project_Folder>_output\\CHM\\help.chm");
    project.WebHelpOutputFolder = QStringLiteral("web");
    TRecordingPrompts dialogPrompts;
    TfrmBuild dialog(project, bpChm, dialogPrompts);
    QStringList starts;
    // The save picker gets the resolved start split into folder and name and does not confirm
    // overwriting. The path it returns goes into the field as given.
    dialogPrompts.OnChooseSaveFile = [&](const TRecordingPrompts::TSaveFileRequest& request) {
        starts.append(request.Folder + QLatin1Char('/') + request.Name);
        EXPECT_EQ(request.Filter, QStringLiteral("Windows HTML 帮助(*.chm)|*.chm"));
        EXPECT_EQ(request.DefaultSuffix, QStringLiteral("chm"));
        EXPECT_FALSE(request.ConfirmOverwrite);
        return QStringLiteral("/elsewhere/new.chm");
    };
    // start holds the folder the picker would open in; returning false stands for the author
    // cancelling.
    dialogPrompts.OnAskForFolder = [&](QString& start, const QString&) {
        starts.append(start);
        return false; // cancelled
    };
    dialog.BrowseButton(dialog.edtCompiledFile)->click();
    dialog.BrowseButton(dialog.edtWebHelpFolder)->click();
    ASSERT_EQ(starts.size(), 2);
    EXPECT_EQ(starts[0], dir.filePath(QStringLiteral("help_output/CHM/help.chm")));
    // "web" is relative, so it lands inside the project folder, and that folder exists afterwards
    // even though the picker was cancelled.
    EXPECT_EQ(starts[1], dir.filePath(QStringLiteral("help/web")));
    EXPECT_TRUE(QFileInfo(starts[1]).isDir());
    EXPECT_EQ(dialog.edtCompiledFile->text(), QStringLiteral("/elsewhere/new.chm"));
    EXPECT_EQ(dialog.edtWebHelpFolder->text(), QStringLiteral("web")) << "a cancelled picker changes nothing";
}

// The sample built in the window with a fake compiler: the progress in the
// output window, compiler lines once each, the last one in the status bar.
TEST_F(BuildWindowTest, BuildsTheSampleIntoTheOutputWindow)
{
    // Opens a copy of the sample and swaps the window's compiler for the fake, so no real compiler
    // runs and each compiled project is recorded.
    TfrmMain& main = startWindow(copySample());
    TFakeHTMLHelpCompiler compiler;
    // Each line arrives through both callbacks, so twice in a row.
    compiler.Lines = {QStringLiteral("Compiling topics/welcome.htm"), QStringLiteral("  "),
                      QStringLiteral("Compiling topics/welcome.htm"), QStringLiteral("Compile complete")};
    main.Compiler = &compiler;
    // Unchecking the view box keeps the finished file from being opened, and it changes the stored
    // setting that the last checks read.
    startDialogWith([](TfrmBuild& build) { build.cbViewCompiled->setChecked(false); });

    main.Action(TCommandId::BuildProject)->trigger();
    ASSERT_EQ(dialogs, 1);
    EXPECT_TRUE(prompts.Errors().isEmpty()) << prompts.Errors().join('\n').toStdString();
    const TfrmBuildOutput* output = main.BuildOutputWindow();
    EXPECT_TRUE(output->isVisible());
    EXPECT_EQ(output->windowTitle(), QStringLiteral("正在构建中"));
    EXPECT_TRUE(output->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QStringList lines = output->Lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(), QStringLiteral("Reading TOC..."));
    EXPECT_TRUE(lines.contains(QStringLiteral("Creating HTML help file...")));
    // The run ends with an empty line and then "Completed.".
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{QString(), QStringLiteral("Completed.")}));
    // The fake sends "Compiling topics/welcome.htm" twice, and each arrives through both
    // callbacks, yet it shows once; the line of spaces is left out.
    EXPECT_EQ(lines.count(QStringLiteral("Compiling topics/welcome.htm")), 1) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.count(QStringLiteral("Compile complete")), 1);
    EXPECT_FALSE(lines.contains(QStringLiteral("  ")));
    // The status bar shows the compiler's last line, and the idle update below must not replace
    // it.
    EXPECT_EQ(main.StatusHint(), QStringLiteral("Compile complete"));
    main.UpdateIdle(); // the idle update leaves the compiler line alone
    EXPECT_EQ(main.StatusHint(), QStringLiteral("Compile complete"));

    // The sample's compiled file goes to sample_output, next to the project folder.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("sample_output/CHM/QuorixHelp.chm"))).isFile());
    EXPECT_FALSE(main.Qrx.ViewCompiledFile);
    EXPECT_TRUE(main.Qrx.ProjectChanged) << "the box was unchecked";
    EXPECT_EQ(compiler.CompiledProjects.size(), 1);
}

// The Word page builds the document through the project's builder; the
// progress of its topics shares one line of the output window.
TEST_F(BuildWindowTest, WordPageBuildsTheDocument)
{
    TfrmMain& main = startWindow(copySample());
    QStringList steps;
    // Each builder the window asks for writes its steps into the shared list through Also; the int
    // argument is not used here.
    main.DocumentBuilders = [&steps](int) {
        auto builder = std::make_unique<RecordingDocumentBuilder>();
        builder->Also = &steps;
        return builder;
    };
    startDialogWith([](TfrmBuild& build) {
        build.cbViewCompiled->setChecked(false);
        build.edtWordFile->setText(QStringLiteral("out\\manual.rtf"));
    });

    main.Action(TCommandId::BuildWord)->trigger();
    ASSERT_EQ(dialogs, 1);
    EXPECT_TRUE(prompts.Errors().isEmpty()) << prompts.Errors().join('\n').toStdString();
    // A single store, as docx, although the entered name ends in .rtf; the file checked below is
    // manual.docx.
    EXPECT_EQ(steps.filter(QRegularExpression("^Store ")), QStringList{"Store docx"});
    const QStringList loads = steps.filter(QRegularExpression("^Load .*/quorix-document.htm$"));
    ASSERT_EQ(loads.size(), 1) << steps.join('\n').toStdString();
    // mid(5) drops "Load " to get the page the builder read; that page's working folder must be
    // gone after the build.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(loads.front().mid(5)).path())) << "the working folder is deleted";
    const QStringList lines = main.BuildOutputWindow()->Lines();
    // Topic progress rewrites one line of the window, so only the final count remains, here 39 of
    // 39 ending at the glossary.
    EXPECT_EQ(lines.filter(QStringLiteral("Processing (")), QStringList{"Processing (39 of 39) topics\\glossary.htm..."})
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Creating TOC...")));
    EXPECT_EQ(lines.last(), QStringLiteral("Completed."));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("sample/out/manual.docx"))).isFile());
}

// A document another program holds open is asked about in an error box with
// Abort and Retry: Retry asks again while it stays open, and once it is
// closed the document replaces it; Abort keeps the old file and says so.
TEST_F(BuildWindowTest, ALockedDocumentIsAskedAboutUntilClosedOrAbort)
{
    // Each pass writes "old" into the target and into a lock file beside it. The lock file is what
    // makes the document count as held open, and removing it closes it.
    TfrmMain& main = startWindow(copySample());
    main.DocumentBuilders = [](int) { return std::make_unique<RecordingDocumentBuilder>(); };
    const QString target = dir.filePath(QStringLiteral("sample/out/manual.docx"));
    const QString lockFile = dir.filePath(QStringLiteral("sample/out/.~lock.manual.docx#"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
    // The first pass closes the document at the second box; the second pass aborts there.
    for (const bool closeIt : {true, false}) {
        for (const QString& file : {target, lockFile}) {
            QFile written(file);
            ASSERT_TRUE(written.open(QIODevice::WriteOnly));
            written.write("old");
        }
        QList<std::pair<IUserPrompts::Kind, QString>> boxes;
        startDialogWith([&](TfrmBuild& build) {
            build.cbViewCompiled->setChecked(false);
            build.edtWordFile->setText(QStringLiteral("out\\manual.docx"));
            prompts.OnMessage = [&](IUserPrompts::Kind kind, const QString& text, IUserPrompts::Buttons buttons) {
                // Only the Abort/Retry box is recorded; any other question gets Yes so the build
                // goes on.
                if (buttons != (IUserPrompts::Abort | IUserPrompts::Retry))
                    return IUserPrompts::Yes;
                boxes.append({kind, text});
                // The first box answers Retry while the lock is still there, so a second box must
                // follow in both passes.
                if (boxes.size() < 2)
                    return IUserPrompts::Retry; // still open: asked again
                if (!closeIt)
                    return IUserPrompts::Abort;
                QFile::remove(lockFile);
                return IUserPrompts::Retry;
            };
        });
        main.Action(TCommandId::BuildWord)->trigger();
        ASSERT_EQ(boxes.size(), 2);
        for (const auto& [kind, text] : boxes) {
            EXPECT_EQ(kind, IUserPrompts::Kind::Error);
            EXPECT_EQ(text, QStringLiteral("\"%1\" access denied! It probably has been opened. Please close it and retry.")
                                .arg(QDir::toNativeSeparators(target)));
        }
        QFile result(target);
        ASSERT_TRUE(result.open(QIODevice::ReadOnly));
        // The old content survives only when the build is aborted.
        EXPECT_EQ(result.readAll() == "old", !closeIt);
        const QStringList lines = main.BuildOutputWindow()->Lines();
        EXPECT_EQ(lines.contains(QStringLiteral("Failed.")), !closeIt) << lines.join('\n').toStdString();
        // An abort ends with "Failed: Word" as the last line, after a "Failed." line; a closed
        // document ends with "Completed.".
        EXPECT_EQ(lines.last(), closeIt ? QStringLiteral("Completed.") : QStringLiteral("Failed: Word"));
    }
}

// The dialog's page follows the command, and its values reach the project
// only when the build starts.
TEST_F(BuildWindowTest, CommandsOpenTheirPage)
{
    TfrmMain& main = startWindow(makeProject(QStringLiteral("pages")));
    QList<int> opened;
    // Each dialog is rejected after its file field is changed, to show that a cancelled dialog
    // stores nothing and builds nothing.
    main.ExecDialog = [&](QDialog& dialog) {
        auto& build = static_cast<TfrmBuild&>(dialog);
        opened.append(build.ActivePage());
        build.edtCompiledFile->setText(QStringLiteral("changed.chm"));
        return int(QDialog::Rejected);
    };
    for (TCommandId id : {TCommandId::BuildProject, TCommandId::BuildChm, TCommandId::BuildWebHelp,
                          TCommandId::BuildWord, TCommandId::BuildPdf, TCommandId::BuildSingleHtml}) {
        ASSERT_TRUE(main.Action(id)->isEnabled());
        main.Action(id)->trigger();
    }
    // The project command and the CHM command both open page 0; the other commands follow the page
    // order.
    EXPECT_EQ(opened, (QList<int>{0, 0, 1, 2, 3, 4}));
    EXPECT_NE(main.Qrx.CompiledFile, QStringLiteral("changed.chm"));
    EXPECT_FALSE(main.Qrx.ProjectChanged);
    EXPECT_FALSE(main.BuildOutputWindow()->isVisible());
}

// A changed topic page is asked about first; Cancel ends the command before
// the dialog opens.
TEST_F(BuildWindowTest, ChangedPageIsAskedAboutFirst)
{
    TfrmMain& main = startWindow(makeProject(QStringLiteral("dirty")));
    // Selecting the first topic of the contents opens its page, so the dirty flag set below
    // belongs to that topic.
    main.Qrx.Tree().select(main.Qrx.tnTableOfContents->firstChild());
    int dialogsOpened = 0;
    main.ExecDialog = [&](QDialog&) {
        ++dialogsOpened;
        return int(QDialog::Rejected);
    };
    main.Page().IsDirty = true;
    // answer and questions come from the main-window fixture; Cancel to the save question ends the
    // command before any dialog.
    answer = IUserPrompts::Cancel;
    main.Action(TCommandId::BuildChm)->trigger();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("The topic \"简介 Introduction\" has been changed, save it?"));
    EXPECT_EQ(dialogsOpened, 0);

    // No goes on without saving, so the dialog opens and the question count grows to 2.
    answer = IUserPrompts::No;
    main.Action(TCommandId::BuildChm)->trigger();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(dialogsOpened, 1);

    // A clean page is not asked about at all.
    main.Page().IsDirty = false;
    main.Action(TCommandId::BuildChm)->trigger();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(dialogsOpened, 2);
}

// The program started with a project and a build switch builds, closes by
// itself and says by its exit status whether every output was written.
TEST_F(BuildWindowTest, CommandLineBuildOfTheProgram)
{
    const QString project = copySample();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program's own settings stay in the test's folder.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    // Removed after the first run, so the later runs can show that it was not written again.
    const QString chm = dir.filePath(QStringLiteral("sample_output/CHM/QuorixHelp.chm"));

    QProcess build;
    build.setProcessEnvironment(environment);
    // The program is started with the project and the "/h" switch as its two arguments.
    build.start(QStringLiteral(QUORIX_PROGRAM), {project, QStringLiteral("/h")});
    // Five minutes; a timeout means the window did not close by itself.
    ASSERT_TRUE(build.waitForFinished(300000)) << "the window closes by itself";
    EXPECT_EQ(build.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(build.exitCode(), 0) << build.readAllStandardError().toStdString();
    QFile file(chm);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The first four bytes must match the expected signature, which shows a file was really
    // compiled and not just created.
    EXPECT_EQ(file.read(4), QByteArray("ITSF"));
    file.remove();

    // Without the compiler the project names, the help file is not written:
    // said, and status 1.
    QFile projectFile(project);
    ASSERT_TRUE(projectFile.open(QIODevice::ReadOnly));
    // The file starts with a two-byte byte-order mark; the rest is read as UTF-16 code units,
    // hence the halved count.
    const QByteArray stored = projectFile.readAll(); // UTF-16 after its byte-order mark
    projectFile.close();
    QString settings = QString::fromUtf16(reinterpret_cast<const char16_t*>(stored.constData() + 2),
                                          (stored.size() - 2) / 2);
    ASSERT_TRUE(settings.contains(QStringLiteral("[CHMSetting]\r\n")));
    // A Compiler line is placed right under the section header, so the project names chmcmd.
    settings.replace(QStringLiteral("[CHMSetting]\r\n"), QStringLiteral("[CHMSetting]\r\nCompiler=chmcmd\r\n"));
    ASSERT_TRUE(projectFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The mark is written back first, then the edited text as raw UTF-16.
    projectFile.write(stored.left(2));
    projectFile.write(reinterpret_cast<const char*>(settings.utf16()), settings.size() * 2);
    projectFile.close();
    QProcessEnvironment noCompiler = environment;
    // With PATH holding only the test folder, the named compiler cannot be found.
    noCompiler.insert(QStringLiteral("PATH"), dir.path());
    QProcess failing;
    failing.setProcessEnvironment(noCompiler);
    failing.start(QStringLiteral(QUORIX_PROGRAM), {project, QStringLiteral("/h")});
    ASSERT_TRUE(failing.waitForFinished(300000));
    EXPECT_EQ(failing.exitCode(), 1);
    // The reason for the failure is written to standard error.
    EXPECT_TRUE(failing.readAllStandardError().contains("fp-utils"));
    EXPECT_FALSE(QFile::exists(chm));

    // Too long a switch builds nothing; the window stays open and says why.
    QProcess nothing;
    nothing.setProcessEnvironment(environment);
    // Merged channels let one read loop see the message on whichever channel it is written.
    nothing.setProcessChannelMode(QProcess::MergedChannels);
    nothing.start(QStringLiteral(QUORIX_PROGRAM), {project, QStringLiteral("/hwdps")});
    QByteArray errors;
    // Reads until the final message arrives or a minute passes with no output, since this process
    // does not end by itself.
    while (!errors.contains("Nothing was built") && nothing.waitForReadyRead(60000))
        errors += nothing.readAll();
    EXPECT_TRUE(errors.contains("\"/hwdps\" is not a build switch")) << errors.toStdString();
    // Still running after three seconds; it is then killed and waited for, so no process outlives
    // the test.
    EXPECT_FALSE(nothing.waitForFinished(3000)) << "the window stays open";
    nothing.kill();
    nothing.waitForFinished();
    EXPECT_FALSE(QFile::exists(chm));
}

} // namespace
