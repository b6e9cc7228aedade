// quorix-build PROJECT.qrx /SWITCH: which outputs a switch asks for, in
// which order, and what the program says about outputs it cannot make.
#include "BuildProgram.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The outputs quorix-build started, in order, by their first progress line.
QStringList startedOutputs(const QString& out)
{
    // The first progress lines of the CHM, web help and single HTML outputs. Word and PDF are read
    // from the last line by officeOutputs instead.
    static const QStringList starts{"Creating HTML help file...", "Creating Website help...",
                                    "Creating SingleHTML file..."};
    QStringList started;
    // Whole lines must match, so a line that merely contains one of these starts is not counted.
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (starts.contains(line))
            started.append(line);
    return started;
}

// The Word and PDF outputs that ran and failed, in the order the last line
// names them: these tests run them without an office, so they fail at once.
QStringList officeOutputs(const QString& out)
{
    QStringList failed;
    // Only the last "Failed:" line counts. Adding 9 skips "\nFailed: ", and names other than Word
    // and PDF, such as "CHM", are dropped.
    const qsizetype at = out.lastIndexOf(QLatin1String("\nFailed: "));
    if (at < 0)
        return failed;
    for (const QString& name : out.mid(at + 9).trimmed().split(QLatin1String(", ")))
        if (name == u"Word" || name == u"PDF")
            failed.append(name);
    return failed;
}

// The environment of a machine without LibreOffice.
QProcessEnvironment withoutOffice(const QTemporaryDir& dir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable points at a file the test never creates, so no office program is found.
    environment.insert(QStringLiteral("QUORIX_SOFFICE"), dir.filePath(QStringLiteral("no-office")));
    return environment;
}

// The [TOPICS] lines of a project with one topic, "Intro" on intro.htm.
const QString OneTopic = QStringLiteral("TitleList=1\r\nTitleList.Title.0=Intro\r\nTitleList.Url.0=intro.htm\r\n");

// A project of the topics `topics` ([TOPICS] lines); `general` adds lines to
// its [GENERAL] section.
QString writeProject(const QTemporaryDir& dir, const QString& general = QString(),
                     const QString& name = QStringLiteral("manual.qrx"), const QString& topics = OneTopic)
{
    const QString text =
        QStringLiteral("[GENERAL]\r\nVer=1\r\nTitle=Manual\r\n") + general + QStringLiteral("[TOPICS]\r\n") + topics;
    // The project file is UTF-16 text: the FF FE byte order mark, followed by the string's code
    // units as bytes.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    // The path is returned whether or not the file was written.
    return path;
}

// The page of the topic "Intro".
void writeIntroPage(const QTemporaryDir& dir)
{
    QFile page(dir.filePath("intro.htm"));
    if (page.open(QIODevice::WriteOnly))
        page.write("<html><head><title>Intro</title></head><body><p>Intro</p></body></html>");
}

// A [GENERAL] line naming the web help folder; the noweb project below has none and fails its web
// help.
const QString WebHelpFolder = QStringLiteral("WebHelpOutputFolder=<Project_Folder>_output\\WebHelp\r\n");

TEST(BuildCommand, SwitchChoosesTheOutputsInBuildOrder)
{
    QTemporaryDir dir;
    const QString project = writeProject(dir);
    const QString chm = "Creating HTML help file...";
    const QString web = "Creating Website help...";
    const QString single = "Creating SingleHTML file...";
    struct Case {
        const char* buildSwitch;
        QStringList started;
        QStringList office; // Word and PDF, which fail here
    };
    // Letters choose outputs whatever their order or case, and these cases start them in the order
    // CHM, web help, single HTML. A repeated letter builds once, and an unknown letter is skipped.
    // "d" asks for Word and "p" for PDF, and the failed office outputs are named Word before PDF.
    const Case cases[] = {
        {"/hws", {chm, web, single}, {}},
        {"/swh", {chm, web, single}, {}},
        {"/H", {chm}, {}},
        {"/pD", {}, {"Word", "PDF"}},
        {"/hx", {chm}, {}}, // other letters are passed over
        {"/hh", {chm}, {}},
        {"/sd", {single}, {"Word"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buildSwitch);
        const BuildRun run = runBuild({project, QString::fromLatin1(c.buildSwitch)}, withoutOffice(dir));
        EXPECT_EQ(startedOutputs(run.out), c.started) << run.out.toStdString();
        EXPECT_EQ(officeOutputs(run.out), c.office) << run.out.toStdString();
        // Each office output prints its own not-installed error, so the count equals the number of
        // failed office outputs.
        EXPECT_EQ(run.out.count("Error: LibreOffice is not installed"), c.office.size());
        if (!c.office.isEmpty()) {
            EXPECT_EQ(run.exitCode, 1);
        }
        // The last line and the exit status agree.
        EXPECT_EQ(run.out.endsWith("\n\nCompleted.\n"), run.exitCode == 0) << run.out.toStdString();
        EXPECT_EQ(run.out.contains("\n\nFailed: "), run.exitCode != 0) << run.out.toStdString();
    }
}

// What the reader would miss is said whichever output is built.
TEST(BuildCommand, EveryOutputWarnsOfUnsavedAndMissingPages)
{
    QTemporaryDir dir;
    writeIntroPage(dir);
    // Intro's page exists. Draft has status 1 and no Url, Gone names a page never written, and the
    // default topic "start.htm" is missing too, which gives the three warnings.
    const QString project = writeProject(dir, QStringLiteral("DefaultTopic=start.htm\r\n") + WebHelpFolder,
                                         QStringLiteral("warn.qrx"),
                                         QStringLiteral("TitleList=3\r\nTitleList.Title.0=Intro\r\nTitleList.Url.0=intro.htm\r\n"
                                                        "TitleList.Title.1=Draft\r\nTitleList.Status.1=1\r\n"
                                                        "TitleList.Title.2=Gone\r\nTitleList.Url.2=gone.htm\r\n"));
    const QStringList warnings{
        "Warning: The page of the topic \"Draft\" has not been saved yet; save it so that its text is in the outputs.",
        "Warning: The page \"gone.htm\" of the topic \"Gone\" does not exist.",
        "Warning: The default topic \"start.htm\" names a page that does not exist.",
    };
    // The CHM, web help and single HTML builds each print each warning exactly once, whatever else
    // they fail on.
    for (const char* buildSwitch : {"/h", "/w", "/s"}) {
        SCOPED_TRACE(buildSwitch);
        const BuildRun run = runBuild({project, QString::fromLatin1(buildSwitch)});
        const QStringList lines = run.out.split(QLatin1Char('\n'));
        for (const QString& warning : warnings)
            EXPECT_EQ(lines.count(warning), 1) << run.out.toStdString();
    }
}

// "Completed." and status 0 only when every output asked for was written;
// otherwise the last line, and stderr, name the outputs that were not.
TEST(BuildCommand, CompletedOnlyWhenEveryOutputWasWritten)
{
    QTemporaryDir dir;
    writeIntroPage(dir);
    const QString complete = writeProject(dir, WebHelpFolder);
    const QString noWebFolder = writeProject(dir, QString(), QStringLiteral("noweb.qrx"));
    QProcessEnvironment noCompiler = QProcessEnvironment::systemEnvironment();
    // PATH holds only the temporary folder, so no compiler is found on it.
    noCompiler.insert("PATH", dir.path());
    const QProcessEnvironment noOffice = withoutOffice(dir);
    struct Case {
        const char* name;
        QString project;
        const char* buildSwitch;
        QProcessEnvironment environment;
        const char* failed; // nullptr: every output written
    };
    // chmcmd is named where it is missing from the PATH.
    const Case cases[] = {
        {"all written", complete, "/hws", QProcessEnvironment::systemEnvironment(), nullptr},
        {"one without an office", complete, "/hdw", noOffice, "Word"},
        {"none without an office", complete, "/pd", noOffice, "Word, PDF"},
        {"no compiler", complete, "/hws", noCompiler, "CHM"},
        {"no compiler, no web help folder", noWebFolder, "/swh", noCompiler, "CHM, web help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList arguments = {c.project, QString::fromLatin1(c.buildSwitch)};
        // The no-compiler cases are recognised by their PATH.
        if (c.environment.value("PATH") == dir.path())
            arguments.prepend(QStringLiteral("--compiler=chmcmd"));
        const BuildRun run = runBuild(arguments, c.environment);
        // Success means exit 0, "Completed." as the last line, and no "Failed" on stderr.
        if (c.failed == nullptr) {
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_TRUE(run.out.endsWith("\n\nCompleted.\n")) << run.out.toStdString();
            EXPECT_FALSE(run.err.contains("Failed")) << run.err.toStdString();
            continue;
        }
        const QString failed = QStringLiteral("Failed: ") + QString::fromLatin1(c.failed);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.endsWith("\n\n" + failed + "\n")) << run.out.toStdString();
        EXPECT_FALSE(run.out.contains("Completed."));
        // stderr ends with the same list, after the program's name.
        EXPECT_TRUE(run.err.endsWith("quorix-build: " + failed + "\n")) << run.err.toStdString();
    }
}

TEST(BuildCommand, SwitchesThatBuildNothingGiveTheUsage)
{
    QTemporaryDir dir;
    const QString project = writeProject(dir);
    // A switch without the slash, an empty one, one of only unknown letters, a dash form, or the
    // four- and five-letter sets shown are all refused with exit status 2 and the usage, before
    // any Word step starts.
    for (const char* buildSwitch : {"/hwdps", "/hwds", "hws", "/", "/x", "-h", ""}) {
        SCOPED_TRACE(buildSwitch);
        const BuildRun run = runBuild({project, QString::fromLatin1(buildSwitch)});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains("is not a build switch")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Usage: quorix-build PROJECT.qrx /SWITCH"));
        EXPECT_FALSE(run.out.contains("Launching Word..."));
    }
}

TEST(BuildCommand, AnUnreadableProjectIsReportedBeforeAnyOutput)
{
    QTemporaryDir dir;
    // A missing project ends with status 1 and a message naming the file, before the table of
    // contents is read.
    const BuildRun missing = runBuild({dir.filePath("missing.qrx"), "/h"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("missing.qrx doesn't exist!")) << missing.err.toStdString();
    EXPECT_FALSE(missing.out.contains("Reading TOC..."));

    // A folder given as the project ends with status 1 as well, also before the table of contents
    // is read.
    const BuildRun folder = runBuild({dir.path(), "/h"});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_FALSE(folder.out.contains("Reading TOC..."));
}

} // namespace
