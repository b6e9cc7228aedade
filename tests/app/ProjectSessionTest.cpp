/*
 * Drives TProjectSession with no window, against a real TQrx and recording prompts. Each test
 * opens, edits, saves or closes a project, then checks three things: what reached the disk, which
 * questions and messages went to the prompts, and which notifications the session sent. The
 * fixture turns the session's notifications into string lists, so tests can compare their exact
 * order. Projects are written with TQrx::SaveToIni into a temporary folder that lives as long as
 * the fixture. Hooks such as FlushPage, PageSaved, AskNewProject and the prompts' file choosers
 * are set inside single tests to steer the path the session takes.
 */
#include "RecordingPrompts.h"
#include "TProjectSession.h"
#include "TQrx.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The project session without a window: what it opens, saves and asks, and
// what the window hears of it.
class ProjectSessionTest : public ::testing::Test {
protected:
    // The callbacks are attached before any test body runs, so even the first OpenProjectFile is
    // recorded.
    ProjectSessionTest()
    {
        // Each notification becomes one word in events, so a test can compare whole sequences such
        // as {"project", "page reset"}.
        session.OnProjectState = [this](bool hasProject) { events << (hasProject ? "project" : "no project"); };
        session.OnPageReset = [this] { events << "page reset"; };
        session.OnRecentProject = [this](const QString& file) { recent << file; };
    }

    // Writes a one-topic project called name.qrx into the temporary folder and returns its path.
    // The title is set to name so a test can tell which project the session loaded.
    QString makeProject(const QString& name)
    {
        TQrx source;
        source.Title = name;
        // RootDir keeps a trailing slash, in the same form the other tests use for a project
        // folder.
        source.RootDir = dir.path() + QLatin1Char('/');
        TLeftTreeData page;
        page.Url = QStringLiteral("intro.htm");
        // A single contents entry "Intro" pointing at intro.htm; that page file itself is never
        // written.
        source.Tree().appendNode(source.tnTableOfContents, QStringLiteral("Intro"), page);
        const QString file = dir.filePath(name + QStringLiteral(".qrx"));
        source.SaveToIni(file);
        return file;
    }

    QTemporaryDir dir;
    TQrx project;
    TRecordingPrompts prompts;
    // Declared after project and prompts because members are built in declaration order, and the
    // session is constructed from both.
    TProjectSession session{project, prompts};
    QStringList events;
    QStringList recent;
};

TEST_F(ProjectSessionTest, OpensAProjectAndTellsTheViews)
{
    const QString file = makeProject(QStringLiteral("first"));
    ASSERT_TRUE(session.OpenProjectFile(file));
    EXPECT_TRUE(session.HasProject());
    EXPECT_EQ(project.Title, QStringLiteral("first"));
    // One open sends exactly two notifications: the project state first, then the page reset.
    EXPECT_EQ(events, (QStringList{"project", "page reset"}));
    // A file read without problems raises no message box at all.
    EXPECT_TRUE(prompts.Boxes.isEmpty());

    // Opening the next one puts the first on the recent list.
    ASSERT_TRUE(session.OpenProjectFile(makeProject(QStringLiteral("second"))));
    // A project reaches the recent list only when another one replaces it, so after the second
    // open only the first file is listed.
    EXPECT_EQ(recent, QStringList{file});
}

TEST_F(ProjectSessionTest, WhatReadingMendedIsSaidOnceOpen)
{
    // A file that says it holds no topics but holds one.
    const QString file = dir.filePath(QStringLiteral("counted.qrx"));
    QFile qrx(file);
    ASSERT_TRUE(qrx.open(QIODevice::WriteOnly));
    // The header claims TitleList=0, yet one title key follows, so the reader must mend the count
    // and record a load warning.
    qrx.write("[GENERAL]\r\nVer=2\r\nTitle=Counted\r\n[TOPICS]\r\nTitleList=0\r\nTitleList.Title.0=Only\r\n");
    qrx.close();

    ASSERT_TRUE(session.OpenProjectFile(file));
    // All load warnings arrive after opening as exactly one Warning box, whose text is every line
    // of LoadWarnings joined by newlines.
    ASSERT_EQ(prompts.Boxes.size(), 1);
    EXPECT_EQ(prompts.Boxes[0].BoxKind, IUserPrompts::Kind::Warning);
    EXPECT_EQ(prompts.Boxes[0].Text, project.LoadWarnings.join('\n'));
    EXPECT_EQ(project.tnTableOfContents->childCount(), 1) << "the topic is kept";
}

TEST_F(ProjectSessionTest, MissingOrUnreadableFilesAreSaid)
{
    // A missing file makes the open return false and leaves no project. It yields one error whose
    // text ends with the file name and "doesn't exist!".
    EXPECT_FALSE(session.OpenProjectFile(dir.filePath(QStringLiteral("missing.qrx"))));
    ASSERT_EQ(prompts.Errors().size(), 1);
    EXPECT_TRUE(prompts.Errors()[0].endsWith(QStringLiteral("missing.qrx doesn't exist!")));
    EXPECT_FALSE(session.HasProject());

    // The chooser stub returns notes.txt, which is never created, so the dialog path also fails
    // and reports "cannot open".
    prompts.OnChooseFiles = [this](const QString&, const QString&, const QString&, bool) {
        return QStringList{dir.filePath(QStringLiteral("notes.txt"))};
    };
    EXPECT_FALSE(session.OpenWithDialog());
    EXPECT_TRUE(prompts.Errors().last().contains(QStringLiteral("cannot open")));
}

TEST_F(ProjectSessionTest, ChangesAreOfferedBeforeTheyAreLost)
{
    ASSERT_TRUE(session.OpenProjectFile(makeProject(QStringLiteral("work"))));
    project.Title = QStringLiteral("changed");
    project.ProjectChanged = true;

    // With Cancel, Close returns false, the project stays open and exactly one save question has
    // been asked.
    prompts.Answer = IUserPrompts::Cancel;
    EXPECT_FALSE(session.Close());
    EXPECT_TRUE(session.HasProject()) << "Cancel keeps the project open";
    EXPECT_EQ(prompts.Questions(),
              QStringList{QStringLiteral("The project has changed.\nDo you want to save the changes?")});

    // With Yes, the changes are saved to work.qrx before closing. A fresh TQrx rereads the file to
    // prove the new title reached the disk.
    prompts.Answer = IUserPrompts::Yes;
    EXPECT_TRUE(session.Close());
    EXPECT_FALSE(session.HasProject());
    TQrx reread;
    reread.ReadFromIni(dir.filePath(QStringLiteral("work.qrx")));
    EXPECT_EQ(reread.Title, QStringLiteral("changed")) << "Yes saved before closing";

    // A page edited just before closing counts, even before the idle update
    // has marked the project changed.
    ASSERT_TRUE(session.OpenProjectFile(dir.filePath(QStringLiteral("work.qrx"))));
    // Reopening clears the changed state, so only this hook marks the project changed. The session
    // must run FlushPage before deciding whether to ask, or Cancel would not be offered.
    session.FlushPage = [this] { project.ProjectChanged = true; };
    prompts.Answer = IUserPrompts::Cancel;
    EXPECT_FALSE(session.Close());
    EXPECT_TRUE(session.HasProject());
    // The hook and the flag are both cleared so that the next Close needs no answer.
    session.FlushPage = nullptr;
    project.ProjectChanged = false;
    ASSERT_TRUE(session.Close());

    // A page the window cannot give up stops the question and the leaving.
    ASSERT_TRUE(session.OpenProjectFile(dir.filePath(QStringLiteral("work.qrx"))));
    // PageSaved returning false makes LeavingQuestions give up before asking. The question count
    // is therefore compared with the count taken just before.
    session.PageSaved = [] { return false; };
    project.ProjectChanged = true;
    const qsizetype asked = prompts.Questions().size();
    EXPECT_FALSE(session.LeavingQuestions());
    EXPECT_EQ(prompts.Questions().size(), asked);
}

TEST_F(ProjectSessionTest, SaveAsNamesTheHelpFileOfANewProject)
{
    // A project never saved, with only a placeholder compiled-file name.
    project.Title = QStringLiteral("User Guide");
    project.RootDir = dir.path() + QLatin1Char('/');
    project.CompiledFile = QStringLiteral("unnamed.chm");
    QString proposed;
    // The stub records the name the session proposes and answers with guide.qrx.
    prompts.OnChooseSaveFile = [&](const TRecordingPrompts::TSaveFileRequest& request) {
        proposed = request.Name;
        return dir.filePath(QStringLiteral("guide.qrx"));
    };
    ASSERT_TRUE(session.Save()) << "a new project is saved under a name chosen";
    // The proposed name comes from the title with spaces turned to underscores: "User Guide" gives
    // "User_Guide.qrx". CompiledFile follows the title too, not the chosen guide.qrx.
    EXPECT_EQ(proposed, QStringLiteral("User_Guide.qrx"));
    EXPECT_EQ(project.CompiledFile, QStringLiteral("User_Guide.chm"));
    EXPECT_FALSE(project.IsNew);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("guide.qrx"))));

    // Cancelled: nothing changes.
    prompts.OnChooseSaveFile = nullptr;
    // With no stub the chooser gives no file, so SaveAs returns false and ProjectFilename stays as
    // the earlier save left it.
    EXPECT_FALSE(session.SaveAs());
    EXPECT_EQ(project.ProjectFilename, dir.filePath(QStringLiteral("guide.qrx")));
}

// Help handed over by the file manager goes to the import, never read as a
// project file: a compiled help file through the new-project dialog, an HTML
// Help project at once, its failure said like an unreadable project's.
TEST_F(ProjectSessionTest, CommandLineHelpFilesGoToTheImport)
{
    QList<std::pair<int, QString>> asked;
    // The stub records each dialog request and declines with nullopt, so no project is created.
    session.AskNewProject = [&asked](int kind, const QString& file) -> std::optional<TNewProject> {
        asked.append({kind, file});
        return std::nullopt;
    };
    // The upper-case extension shows that the compiled-help check ignores case.
    const QString chm = dir.filePath(QStringLiteral("Manual.CHM"));
    session.OpenCommandLineProject(chm);
    EXPECT_EQ(asked, (QList<std::pair<int, QString>>{{NewFromChmFile, chm}}));
    // Declining the new-project dialog is not an error.
    EXPECT_TRUE(prompts.Errors().isEmpty()) << prompts.Errors().join('\n').toStdString();

    // No manual.hhp exists in the folder, so this import fails at once; the failure is reported as
    // one error naming the file.
    const QString hhp = dir.filePath(QStringLiteral("manual.hhp"));
    session.OpenCommandLineProject(hhp);
    EXPECT_EQ(asked.size(), 1) << "no dialog for an HTML Help project";
    ASSERT_EQ(prompts.Errors().size(), 1);
    EXPECT_TRUE(prompts.Errors().front().contains(hhp)) << prompts.Errors().front().toStdString();
    EXPECT_NE(project.ProjectFilename, hhp) << "never read as a project file";
}
