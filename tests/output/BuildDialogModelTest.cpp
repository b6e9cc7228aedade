// The build dialog's values, pages and start validation, without a window.
#include "BuildSwitches.h"
#include "TBuildDialogModel.h"
#include "TQrx.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using F = TBuildDialogField;

// Each test gets a fresh temporary tree holding project, project/out, hhp and web. Several start
// cases depend on which of these folders exist, because the "will be emptied" question is asked
// only for a folder already on disk.
class BuildDialogModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath(QStringLiteral("project"));
        QDir(dir.path()).mkpath(QStringLiteral("project/out"));
        QDir(dir.path()).mkpath(QStringLiteral("hhp"));
        QDir(dir.path()).mkpath(QStringLiteral("web"));
        // root keeps its trailing '/', so the cases can write root + "out". The "other case" case
        // removes that slash with chopped(1), to show the comparison ignores both letter case and
        // a final separator.
        root = dir.filePath(QStringLiteral("project")) + QLatin1Char('/');
    }

    QTemporaryDir dir;
    QString root;
};

// Every case starts from values that pass on their own page, and one lambda changes a field or
// two. The case then fixes four things: whether the build starts, the message, the field given
// focus, and the exact questions asked in order. An empty message with F::None means Validate
// either passed or stopped on a "no" answer.
TEST_F(BuildDialogModelTest, StartValidationInOrder)
{
    const QString d = dir.path();
    struct Case {
        const char* name;
        int page;
        std::function<void(TBuildDialogValues&)> set;
        QList<bool> answers; // given to the questions in turn
        bool start;
        QString message;
        F focus;
        QStringList questions;
    };
    const QString emptied = QStringLiteral("Before output, the folder \"%1\" will be emptied! Continue?");
    const QString hardDrive = QStringLiteral("The folder \"%1\" may be a HARD DRIVER root folder. Really continue?");
    const QString sameAsRoot = QStringLiteral(
        "Html Help Workshop project folder cannot be the same as the Project Rootfolder. Please specify another one!");
    const QString holdsProject = QStringLiteral(
        "The output folder cannot be the project folder or a folder that holds it: it is emptied before output. "
        "Please specify another one!");
    // These cases fix the order of the checks. The HHP folder is checked only when DeleteProject
    // is set, and before the compiled file, so both being blank reports the folder. A folder that
    // holds the project fails like the project folder itself. "<Project_Folder>" is expanded
    // before the comparison. A bare name such as "out" resolves against root: root + "out" exists,
    // so it draws both the emptied question and the root question, while "new" draws only the root
    // question.
    const Case cases[] = {
        {"hhp folder blank", bpChm, [](auto& v) { v.DeleteProject = true; v.HHPFolder = "  "; }, {}, false,
         "Please specify folder name!", F::HHPFolder, {}},
        {"hhp folder is the project folder, other case", bpChm,
         [&](auto& v) { v.DeleteProject = true; v.HHPFolder = " " + root.toUpper().chopped(1) + " "; }, {}, false,
         sameAsRoot, F::HHPFolder, {}},
        {"hhp folder holds the project", bpChm, [&](auto& v) { v.DeleteProject = true; v.HHPFolder = d; }, {}, false,
         sameAsRoot, F::HHPFolder, {}},
        {"hhp folder checked before the compiled file", bpChm,
         [](auto& v) { v.DeleteProject = true; v.CompiledFile = ""; }, {}, false, "Please specify folder name!",
         F::HHPFolder, {}},
        {"compiled file blank", bpChm, [](auto& v) { v.CompiledFile = " "; }, {}, false,
         "Please specify Compiled file!", F::CompiledFile, {}},
        {"hhp folder unchecked is not asked about", bpChm, [](auto& v) { v.HHPFolder = "/"; }, {}, true, "",
         F::None, {}},
        {"existing hhp folder, yes", bpChm, [&](auto& v) { v.DeleteProject = true; v.HHPFolder = d + "/hhp"; },
         {true}, true, "", F::None, {emptied.arg(d + "/hhp")}},
        {"existing hhp folder, no", bpChm, [&](auto& v) { v.DeleteProject = true; v.HHPFolder = d + "/hhp"; },
         {false}, false, "", F::None, {emptied.arg(d + "/hhp")}},
        {"new hhp folder: no question", bpChm, [&](auto& v) { v.DeleteProject = true; v.HHPFolder = d + "/new"; },
         {}, true, "", F::None, {}},
        {"web folder blank", bpWebHelp, [](auto& v) { v.WebHelpOutputFolder = ""; }, {}, false,
         "Please specify Output folder!", F::WebHelpOutputFolder, {}},
        {"web folder is the project folder", bpWebHelp, [&](auto& v) { v.WebHelpOutputFolder = "<Project_Folder>"; },
         {}, false, holdsProject, F::WebHelpOutputFolder, {}},
        {"web folder holds the project", bpWebHelp, [&](auto& v) { v.WebHelpOutputFolder = d; }, {}, false,
         holdsProject, F::WebHelpOutputFolder, {}},
        {"web folder on a Windows drive", bpWebHelp, [](auto& v) { v.WebHelpOutputFolder = "c:\\WebHelp"; }, {},
         false, "The output path \"c:\\WebHelp\" names a Windows drive; choose a path on this computer.",
         F::WebHelpOutputFolder, {}},
        {"existing web folder", bpWebHelp, [&](auto& v) { v.WebHelpOutputFolder = d + "/web"; }, {true}, true, "",
         F::None, {emptied.arg(d + "/web")}},
        {"short folder name, both questions", bpWebHelp, [](auto& v) { v.WebHelpOutputFolder = " out "; },
         {true, true}, true, "", F::None, {emptied.arg(root + "out"), hardDrive.arg(root + "out")}},
        {"short folder name, no to the second", bpWebHelp, [](auto& v) { v.WebHelpOutputFolder = "out"; },
         {true, false}, false, "", F::None, {emptied.arg(root + "out"), hardDrive.arg(root + "out")}},
        {"short new folder: only the root question", bpWebHelp, [](auto& v) { v.WebHelpOutputFolder = "new"; },
         {true}, true, "", F::None, {hardDrive.arg(root + "new")}},
        {"single folder blank", bpSingleHtml, [](auto& v) { v.SingleHtmlOutputFolder = ""; }, {}, false,
         "Please specify Output folder!", F::SingleHtmlOutputFolder, {}},
        {"single file name blank", bpSingleHtml, [](auto& v) { v.SingleHtmlFilename = " "; }, {}, false,
         "Please specify File name!", F::SingleHtmlFilename, {}},
        {"single folder holds the project", bpSingleHtml, [&](auto& v) { v.SingleHtmlOutputFolder = root; }, {},
         false, holdsProject, F::SingleHtmlOutputFolder, {}},
        {"other pages' fields are not checked", bpWord,
         [](auto& v) { v.CompiledFile = ""; v.WebHelpOutputFolder = ""; v.SingleHtmlFilename = ""; }, {}, true, "",
         F::None, {}},
        {"pdf page", bpPdf, [](auto& v) { v.SingleHtmlOutputFolder = ""; }, {}, true, "", F::None, {}},
        {"word file blank", bpWord, [](auto& v) { v.WordFile = " "; }, {}, false, "Please specify Word file!",
         F::WordFile, {}},
        {"pdf file blank", bpPdf, [](auto& v) { v.PDFfile = ""; }, {}, false, "Please specify PDF file!", F::PDFfile,
         {}},
        {"pdf file on a Windows drive", bpPdf, [](auto& v) { v.PDFfile = "d:\\out\\a.pdf"; }, {}, false,
         "The output path \"d:\\out\\a.pdf\" names a Windows drive; choose a path on this computer.", F::PDFfile, {}},
    };
    // Because the defaults are filled in anew for each case, no case's lambda leaks into the next.
    // The Word and PDF paths are relative names that the "pdf page" and Word cases accept without
    // any question.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBuildDialogValues values;
        values.CompiledFile = "help.chm";
        values.WebHelpOutputFolder = "<Project_Folder>_output/WebHelp";
        values.SingleHtmlOutputFolder = "<Project_Folder>_output/SingleHTML";
        values.SingleHtmlFilename = "all.htm";
        values.WordFile = "out/manual.docx";
        values.PDFfile = "out/manual.pdf";
        c.set(values);
        QStringList questions;
        QList<bool> answers = c.answers;
        // The callback records every question and answers from the case's list in turn. Once the
        // list is used up it answers no, so an unexpected question shows up both in the recorded
        // list and as a refused start.
        const TBuildValidation result = TBuildDialogModel::Validate(c.page, values, root, [&](const QString& q) {
            questions.append(q);
            return answers.isEmpty() ? false : answers.takeFirst();
        });
        EXPECT_EQ(result.Start, c.start);
        EXPECT_EQ(result.Message, c.message);
        EXPECT_EQ(result.Focus, c.focus);
        EXPECT_EQ(questions, c.questions);
    }
}

// StoreInProject must set ProjectChanged only when some stored value differs from the project's.
// FromProject and StoreInProject must round-trip every field.
TEST_F(BuildDialogModelTest, StoringMarksTheProjectChangedOnlyOnADifference)
{
    TQrx project;
    project.CompiledFile = "Help.chm";
    project.HHPFolder = "hhp";
    project.ViewCompiledFile = true;
    const TBuildDialogValues same = TBuildDialogModel::FromProject(project);
    EXPECT_EQ(same.CompiledFile, "Help.chm");
    EXPECT_EQ(same.HHPFolder, "hhp");

    // Storing exactly what was just read must leave the project unchanged.
    TBuildDialogModel::StoreInProject(same, project);
    EXPECT_FALSE(project.ProjectChanged);

    // Each entry changes exactly one field. CompiledFile and HHPFolder differ from the project
    // only in letter case, so those comparisons are case-sensitive: "Help.chm" to "help.chm"
    // counts as a change.
    const std::function<void(TBuildDialogValues&)> changes[] = {
        [](auto& v) { v.CompiledFile = "help.chm"; }, // case counts
        [](auto& v) { v.WebHelpOutputFolder += "x"; },
        [](auto& v) { v.SingleHtmlOutputFolder += "x"; },
        [](auto& v) { v.SingleHtmlFilename += "x"; },
        [](auto& v) { v.WordFile += "x"; },
        [](auto& v) { v.PDFfile += "x"; },
        [](auto& v) { v.DeleteProject = !v.DeleteProject; },
        [](auto& v) { v.HHPFolder = "HHP"; },
        [](auto& v) { v.ViewCompiledFile = !v.ViewCompiledFile; },
        [](auto& v) {
            v.Compiler = v.Compiler == EHTMLHelpCompiler::Native ? EHTMLHelpCompiler::Chmcmd : EHTMLHelpCompiler::Native;
        },
    };
    int index = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(index++);
        // A fresh project for each change keeps one entry's ProjectChanged flag from carrying into
        // the next.
        TQrx changed;
        changed.CompiledFile = "Help.chm";
        changed.HHPFolder = "hhp";
        TBuildDialogValues values = TBuildDialogModel::FromProject(changed);
        change(values);
        TBuildDialogModel::StoreInProject(values, changed);
        EXPECT_TRUE(changed.ProjectChanged);
        // Reading the project back must give the edited values, which shows each field was really
        // written and not only flagged.
        EXPECT_EQ(TBuildDialogModel::FromProject(changed), values);
    }
}

// A compiler name this version does not know is kept by an unchanged OK;
// choosing the default stores no name.
TEST_F(BuildDialogModelTest, TheCompilerChoiceIsStoredOnlyWhenItChanges)
{
    // The name "hha.dll" is not one of the choices, so FromProject falls back to
    // DefaultHTMLHelpCompiler. Storing that unchanged choice must keep the old name and set no
    // change flag.
    TQrx project;
    project.CHMSetting.Compiler = "hha.dll";
    TBuildDialogValues values = TBuildDialogModel::FromProject(project);
    EXPECT_EQ(values.Compiler, DefaultHTMLHelpCompiler);
    TBuildDialogModel::StoreInProject(values, project);
    EXPECT_EQ(project.CHMSetting.Compiler, "hha.dll");
    EXPECT_FALSE(project.ProjectChanged);

    // The stored text comes from HTMLHelpCompilerStoredName, not HTMLHelpCompilerName. Reading it
    // back must still give the same choice.
    for (EHTMLHelpCompiler choice : HTMLHelpCompilerChoices()) {
        // The project named the other one.
        project.CHMSetting.Compiler
            = HTMLHelpCompilerName(choice == EHTMLHelpCompiler::Native ? EHTMLHelpCompiler::Chmcmd : EHTMLHelpCompiler::Native);
        values.Compiler = choice;
        TBuildDialogModel::StoreInProject(values, project);
        EXPECT_EQ(project.CHMSetting.Compiler, HTMLHelpCompilerStoredName(choice));
        EXPECT_EQ(TBuildDialogModel::FromProject(project).Compiler, choice);
    }
}

// Tag 0 and tag 1 both open the CHM page. Tags 1 to 5 open pages 0 to 4, and each page builds
// exactly one output. Any page out of that range, such as -1 or 5, builds none (0).
TEST(BuildDialogPages, TagsOpenPagesAndPagesBuildOneOutput)
{
    EXPECT_EQ(TBuildDialogModel::PageOfTag(0), bpChm);
    const int outputs[] = {boCHM, boWebHelp, boWord, boPDF, boSingleHtml};
    for (int tag = 1; tag <= 5; ++tag) {
        const int page = TBuildDialogModel::PageOfTag(tag);
        EXPECT_EQ(page, tag - 1);
        EXPECT_EQ(TBuildDialogModel::OutputOfPage(page), outputs[tag - 1]);
    }
    EXPECT_EQ(TBuildDialogModel::OutputOfPage(-1), 0);
    EXPECT_EQ(TBuildDialogModel::OutputOfPage(5), 0);
}

} // namespace
