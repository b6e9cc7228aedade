// Existing help made a project file.
#include "ImportProjectCommand.h"
#include "QuorixError.h"
#include "RecordingPrompts.h"
#include "Tchm2qrx.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

QString ReadUtf16(const QString& file)
{
    // Returns an empty string when the file cannot be opened, and a marker string when it lacks
    // the UTF-16 little-endian byte-order mark.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = in.readAll();
    if (!bytes.startsWith("\xFF\xFE"))
        return QStringLiteral("<no byte-order mark>");
    // The two mark bytes are skipped and the rest is read as 16-bit units; a trailing odd byte is
    // dropped by the division.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

TEST(Chm2QrxTest, ProjectTextHasItsLinesInOrderAndEveryValueOnItsLine)
{
    // Title holds both CR LF and a bare LF; the expected text shows each break becoming one space,
    // so every value stays on a single ini line.
    Tchm2qrx import;
    import.Title = QStringLiteral("Demo\r\nhelp\nnew");
    import.FileName = QStringLiteral("Demo");
    import.DefaultPage = QStringLiteral("topics/a.htm");
    import.Language = QStringLiteral("0x0804");
    // List.Add returns a reference to the new entry, which is then filled in place.
    TTitleList& page = import.List.Add();
    page.Topic = QStringLiteral("A\npage");
    page.Url = QStringLiteral("topics/a.htm#x");
    page.Icon = 11;
    // The backtick and backslash in Keywords pass through unchanged.
    page.Keywords = QStringLiteral("one`\\two");
    page.ContextNumber = QStringLiteral("1000");
    TTitleList& web = import.List.Add();
    web.Topic = QStringLiteral("Web");
    web.Level = 1;
    // Slashes in every path, this web address included, are written as backslashes in the project
    // text.
    web.Url = QStringLiteral("http://example.com/a/b");
    web.Status = TTitleList::StatusExternal;
    // Every entry is written as the same ten keys in a fixed order (Title, Level, Url, Icon,
    // Status, Keywords, ContextNumber, ApplyTemp, Expanded, Kind), each with the entry's index.
    // Output paths and SingleHtmlFilename are built from FileName "Demo".
    const QString expected = QStringLiteral(
        "[GENERAL]\r\nver=1\r\nTitle=Demo help new\r\nRootDir=\r\nDefaultTopic=topics\\a.htm\r\nEncoding=UTF-8\r\n"
        "Language=0x0804\r\nCompiledFile=<Project_Folder>_output\\HTML Help\\Demo.chm\r\n"
        "WebHelpOutputFolder=<Project_Folder>_output\\Web Help\\\r\nSingleHtmlFilename=Demo.htm\r\n"
        "SingleHtmlOutputFolder=<Project_Folder>_output\\SingleHTML\\\r\n[TOPICS]\r\nTitleList=2\r\n"
        "TitleList.Title.0=A page\r\nTitleList.Level.0=0\r\nTitleList.Url.0=topics\\a.htm#x\r\nTitleList.Icon.0=11\r\n"
        "TitleList.Status.0=0\r\nTitleList.Keywords.0=one`\\two\r\nTitleList.ContextNumber.0=1000\r\n"
        "TitleList.ApplyTemp.0=0\r\nTitleList.Expanded.0=0\r\nTitleList.Kind.0=0\r\n"
        "TitleList.Title.1=Web\r\nTitleList.Level.1=1\r\nTitleList.Url.1=http:\\\\example.com\\a\\b\r\nTitleList.Icon.1=0\r\n"
        "TitleList.Status.1=3\r\nTitleList.Keywords.1=\r\nTitleList.ContextNumber.1=\r\n"
        "TitleList.ApplyTemp.1=0\r\nTitleList.Expanded.1=0\r\nTitleList.Kind.1=0\r\n");
    // The whole text is compared at once, so any reordered, missing or extra line fails the test.
    EXPECT_EQ(import.GetTitleList(), expected);

    // Without a chosen language the help file's own is kept.
    import.Language.clear();
    import.LangID = QStringLiteral("0x0409");
    // With Language cleared, LangID from the help file is written instead.
    EXPECT_TRUE(import.GetTitleList().contains(QStringLiteral("\r\nLanguage=0x0409\r\n")));
}

// A project beside an HTML Help Workshop project: written as UTF-16, an
// existing one replaced only when the author agrees.
TEST(Chm2QrxTest, HhpProjectIsWrittenBesideItAndAnExistingOneIsAskedAbout)
{
    QTemporaryDir dir;
    // The sample folder is copied with cp -r, so the import can write beside help.hhp without
    // touching the test data.
    QProcess::execute("cp", {"-r", QStringLiteral(QUORIX_TEST_DATA_DIR "/output/nested"), dir.path()});
    const QString hhp = dir.filePath("nested/help.hhp");
    // projectFile is expected in native separators, next to the hhp file and with the same base
    // name.
    const QString qrx = QDir::toNativeSeparators(dir.filePath("nested/help.qrx"));
    {
        Tchm2qrx import;
        // No help.qrx exists yet, so this first import asks nothing even with no prompts.
        ASSERT_TRUE(import.ImportHhp(hhp));
        EXPECT_EQ(import.projectFile, qrx);
        const QString text = ReadUtf16(qrx);
        EXPECT_TRUE(text.startsWith("[GENERAL]\r\nver=1\r\nTitle=Nested help\r\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("\r\nLanguage=0x0409\r\n"));
        // The copied sample yields nine entries; entry 1 keeps its backslashed URL and its context
        // number.
        EXPECT_TRUE(text.contains("TitleList=9\r\n"));
        EXPECT_TRUE(text.contains("TitleList.Url.1=setup\\install.htm\r\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("TitleList.ContextNumber.1=1001\r\n"));
    }
    // The written project is cut to four bytes, so a later size above four shows it was written
    // again.
    QFile::resize(qrx, 4);
    // Every file of the folder: a project the author keeps keeps its pages too.
    const auto files = [&] {
        QMap<QString, QByteArray> bytes;
        QDirIterator it(dir.filePath("nested"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                bytes.insert(it.filePath(), file.readAll());
        }
        return bytes;
    };
    const QMap<QString, QByteArray> before = files();
    {
        Tchm2qrx import;
        // With no Prompts set there is nobody to ask, so the import throws instead of replacing
        // the project.
        EXPECT_THROW(import.ImportHhp(hhp), EQuorixError) << "with nobody to ask, never replaced";
        EXPECT_EQ(files(), before);
    }
    // Cancel runs before Yes, because after Yes the folder no longer matches the snapshot.
    for (const auto answer : {IUserPrompts::Cancel, IUserPrompts::Yes}) {
        TRecordingPrompts prompts;
        prompts.Answer = answer;
        Tchm2qrx import;
        import.Prompts = &prompts;
        // Only Yes returns true and rewrites the project; each answer follows exactly one
        // question.
        EXPECT_EQ(import.ImportHhp(hhp), answer == IUserPrompts::Yes);
        EXPECT_EQ(prompts.Questions(), QStringList{"The project file is existing, overwrite it?"});
        EXPECT_EQ(QFileInfo(qrx).size() > 4, answer == IUserPrompts::Yes);
        if (answer == IUserPrompts::Cancel)
            EXPECT_EQ(files(), before);
    }
}

// Imports that read nothing fail with a message and write no project.
TEST(Chm2QrxTest, ImportsThatReadNothingFail)
{
    QTemporaryDir dir;
    QFile bad(dir.filePath("bad.chm"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a help file");
    bad.close();
    Tchm2qrx chm;
    // A file that is not compiled help makes ImportChm throw, and no project appears in the target
    // folder.
    EXPECT_THROW(chm.ImportChm(bad.fileName(), dir.filePath("out"), {}, {}, false), EQuorixError);
    EXPECT_FALSE(QFile::exists(dir.filePath("out/bad.qrx")));

    QFile empty(dir.filePath("empty.hhp"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    // The hhp file has an OPTIONS section only, with no contents to import.
    empty.write("[OPTIONS]\r\nTitle=Nothing\r\n");
    empty.close();
    Tchm2qrx hhp;
    // try/catch is used instead of EXPECT_THROW so the message can be checked; ADD_FAILURE fires
    // only if no exception came.
    try {
        hhp.ImportHhp(empty.fileName());
        ADD_FAILURE() << "an empty project was imported";
    } catch (const EQuorixError& error) {
        EXPECT_TRUE(error.message().contains("no table of contents")) << error.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.qrx")));
}

TEST(Chm2QrxTest, CommandArgumentsAndFailures)
{
    struct Case {
        QStringList args;
        int status;
        const char* message;
    };
    // Status 2 marks arguments the command refuses; status 1 marks a help file that cannot be
    // read. The message must name the cause or the offending argument.
    const Case cases[] = {
        {{"--import"}, 2, "takes a help file"},
        {{"--import", "a.chm"}, 2, "takes a target folder"},
        {{"--import", "a.chm", "out", "--language", "Chinese"}, 2, "is not a language"},
        {{"--import", "a.chm", "out", "--bogus"}, 2, "--bogus"},
        {{"--import", "a.hhp", "--extract"}, 2, "--extract"},
        {{"--import", "/nonexistent/a.chm", "out", "--extract"}, 1, "/nonexistent/a.chm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Even wrong arguments are recognised as the import command, so they get its error instead
        // of falling through to opening a project.
        EXPECT_TRUE(IsImportProjectCommand(c.args));
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        EXPECT_EQ(RunImportProjectCommand(c.args, outStream, errStream), c.status);
        EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
        // Failures write only to the error stream, never to standard output.
        EXPECT_TRUE(out.isEmpty());
    }
    // An added --list makes the arguments no longer the import command.
    EXPECT_FALSE(IsImportProjectCommand({"--import", "a.chm", "out", "--list"}));
}

} // namespace
