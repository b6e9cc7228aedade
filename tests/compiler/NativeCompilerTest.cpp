// Quorix's own HTML Help compiler: HTML Help Workshop projects and the
// projects Quorix writes, compiled and read back by every reader here.
#include "ChmReadersCheck.h"
#include "ChmTableDecoding.h"
#include "CompilerTestSupport.h"
#include "QuorixError.h"
#include "TCHMProjectWriter.h"
#include "TCompilerOutputHost.h"
#include "THhpProject.h"
#include "TNativeHTMLHelpCompiler.h"
#include "output/GeneratedHtmlHelp.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace ChmTableDecoding;
using CompilerTest::ReadBytes;
using CompilerTest::WriteBytes;

// A project as HTML Help Workshop writes one: options, a window, files in
// a sub-folder named with "\" and other case, context numbers from an
// included header, aliases from an included file, one missing page, one
// outside the project's folder and one whose name is too long.
void WriteWorkshopProject(const QString& folder)
{
    // On disk the folder is "Topics" and the page "Intro.htm", while the project names them
    // "topics\intro.htm", so pages must be found whatever their case.
    WriteBytes(folder + "/Topics/Intro.htm", "<html><head><title>Intro</title></head><body>Intro</body></html>");
    WriteBytes(folder + "/Topics/second.htm", "<html><head><title>Second</title></head><body>2</body></html>");
    WriteBytes(folder + "/images/logo.gif", QByteArray("GIF89a\x01\x00\x01\x00\x00\xff\x00,", 14));
    WriteBytes(folder + "/help.hhc", "<html><body><ul><li><object type=\"text/sitemap\"></object></ul></body></html>");
    WriteBytes(folder + "/help.hhk", "<html><body><ul></ul></body></html>");
    // One number is decimal and one hexadecimal; the options test expects 100 and 0x65.
    WriteBytes(folder + "/ctx.h", "// context numbers\r\n#define IDH_INTRO 100\r\n#define IDH_SECOND 0x65\r\n");
    WriteBytes(folder + "/alias.txt", "IDH_SECOND=topics\\second.htm\r\n");
    // [FILES] lists six names: three that exist, one missing, one outside the folder, and a name
    // of 1,100 characters plus ".htm". The compiled file goes into an "out" sub-folder, and
    // IDH_SECOND's alias comes from the included alias.txt.
    WriteBytes(folder + "/help.hhp",
               "[OPTIONS]\r\nCompatibility=1.1 or later\r\nCompiled file=out\\help.chm\r\nContents file=help.hhc\r\n"
               "Index file=help.hhk\r\nDefault Window=main\r\nDefault topic=topics\\intro.htm\r\n"
               "Language=0x804 Chinese (PRC)\r\nTitle=Workshop help\r\n\r\n"
               "[WINDOWS]\r\nmain=\"Workshop help\",\"help.hhc\",\"help.hhk\",\"topics\\intro.htm\",,,,,,0x2520,,"
               "0x3006,,,,,,,,0\r\n\r\n"
               "[FILES]\r\ntopics\\intro.htm\r\nTopics\\second.htm\r\nimages\\logo.gif\r\ntopics\\missing.htm\r\n"
               "..\\outside.htm\r\n" + QByteArray(1100, 'n') + ".htm\r\n\r\n"
               "[ALIAS]\r\nIDH_INTRO=topics\\intro.htm\r\n#include alias.txt\r\n\r\n"
               "[MAP]\r\n#include ctx.h\r\n\r\n[INFOTYPES]\r\n");
}

TEST(NativeCompiler, CompilesAWorkshopProjectAndWarnsOfAMissingPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteWorkshopProject(dir.path());
    QStringList lines;
    TNativeHTMLHelpCompiler compiler;
    const TCompileResult result = compiler.CompileHHP(
        dir.filePath("help.hhp"), [&](const QString& line) { lines.append(line); }, {});
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
    // The backslash in "out\help.chm" becomes a folder on disk.
    EXPECT_EQ(result.CompiledFile, dir.filePath("out/help.chm"));
    const QStringList warnings = lines.filter(QStringLiteral("Warning:"));
    // One warning for each bad [FILES] entry, in the order they are listed.
    ASSERT_EQ(warnings.size(), 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("missing.htm")));
    EXPECT_TRUE(warnings[1].contains(QStringLiteral("outside the project's folder")));
    EXPECT_TRUE(warnings[2].contains(QStringLiteral("longer than")));

    // Pages are stored under the names the project gives, so "topics/intro.htm" even though the
    // disk says Topics/Intro.htm. The contents and index files are stored although [FILES] does
    // not list them.
    ChmReadersCheck::ExpectEveryReader(result.CompiledFile,
                                       {{"/topics/intro.htm", ReadBytes(dir.filePath("Topics/Intro.htm"))},
                                        {"/Topics/second.htm", ReadBytes(dir.filePath("Topics/second.htm"))},
                                        {"/images/logo.gif", ReadBytes(dir.filePath("images/logo.gif"))},
                                        {"/help.hhc", ReadBytes(dir.filePath("help.hhc"))},
                                        {"/help.hhk", ReadBytes(dir.filePath("help.hhk"))}});
    ChmReader help(result.CompiledFile);
    EXPECT_FALSE(help.names().contains("/topics/missing.htm"));
    // System entries 0 to 3 and 5 hold the contents file, the index file, the default topic with
    // forward slashes, the title and the default window.
    EXPECT_EQ(help.systemEntry(0), "help.hhc");
    EXPECT_EQ(help.systemEntry(1), "help.hhk");
    EXPECT_EQ(help.systemEntry(2), "topics/intro.htm");
    EXPECT_EQ(help.systemEntry(3), "Workshop help");
    EXPECT_EQ(help.systemEntry(5), "main");
    const QByteArray flags = help.systemEntryBytes(4);
    ASSERT_GE(flags.size(), 4);
    // The low word of entry 4 is the language id, 0x804, taken from "Language=0x804 Chinese
    // (PRC)".
    EXPECT_EQ(quint8(flags[0]) | quint8(flags[1]) << 8, 0x804);
}

TEST(NativeCompiler, ReadsOptionsWindowsContextNumbersAndAliasesThroughIncludes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteWorkshopProject(dir.path());
    const THhpProject project = THhpProject::Read(dir.filePath("help.hhp"));
    // Option names match without case, and values come back raw, backslash included.
    EXPECT_EQ(project.Option("compiled FILE"), "out\\help.chm");
    // The project's 0x804 is returned rather than the 0x409 argument.
    EXPECT_EQ(project.LanguageId(0x409), 0x804u);
    ASSERT_EQ(project.Windows.size(), 1);
    EXPECT_EQ(project.Windows.front().first, "main");
    // All six listed files count, the missing and bad ones too.
    EXPECT_EQ(project.Files.size(), 6);
    const QList<std::pair<QByteArray, quint32>> map = {{"IDH_INTRO", 100}, {"IDH_SECOND", 0x65}};
    // Both numbers come from ctx.h through the [MAP] include, with the hex one parsed as 0x65.
    EXPECT_EQ(project.Map, map);
    const QList<std::pair<QByteArray, QByteArray>> aliases = {{"IDH_INTRO", "topics\\intro.htm"},
                                                              {"IDH_SECOND", "topics\\second.htm"}};
    // The inline alias comes first, then the one from alias.txt, in the order the section lists
    // them.
    EXPECT_EQ(project.Aliases, aliases);
    EXPECT_TRUE(project.Warnings.isEmpty()) << project.Warnings.join('\n').toStdString();
}

TEST(NativeCompiler, UnreadableIncludesAreWarningsAndCyclesEnd)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteBytes(dir.filePath("help.hhp"), "[OPTIONS]\nCompiled file=help.chm\n[MAP]\n#include self.h\n#include gone.h\n");
    // Three includes of itself: cut only by depth, this was read 3^depth times.
    WriteBytes(dir.filePath("self.h"), "#define IDH_A 1\n#include self.h\n#include self.h\n#include \"self.h\"\n");
    const THhpProject project = THhpProject::Read(dir.filePath("help.hhp"));
    EXPECT_EQ(project.Warnings.filter("gone.h").size(), 1);
    // There are three self.h warnings, one per include line of itself, and IDH_A still appears
    // only once in the map.
    EXPECT_EQ(project.Warnings.filter("self.h").size(), 3);
    const QList<std::pair<QByteArray, quint32>> map = {{"IDH_A", 1}};
    EXPECT_EQ(project.Map, map);
    // A project file that does not exist throws instead of returning warnings.
    EXPECT_THROW(THhpProject::Read(dir.filePath("none.hhp")), EQuorixError);
}

// A project file named like one of the help file's own tables would sit
// beside it under the same name, and readers would take either.
TEST(NativeCompiler, FilesNamedLikeTheHelpFilesOwnTablesAreLeftOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteBytes(dir.filePath("intro.htm"), "<html><head><title>Intro</title></head><body>Intro</body></html>");
    // Both table-named files are listed in [FILES]; each draws one warning containing "help file's
    // own" and is left out.
    WriteBytes(dir.filePath("#system"), "not the system table");
    WriteBytes(dir.filePath("#STRINGS"), "not the string table");
    WriteBytes(dir.filePath("help.hhp"), "[OPTIONS]\nCompiled file=help.chm\nTitle=Own tables\n"
                                         "Default topic=intro.htm\n[FILES]\nintro.htm\n#system\n#STRINGS\n");
    QStringList lines;
    TNativeHTMLHelpCompiler compiler;
    const TCompileResult result = compiler.CompileHHP(
        dir.filePath("help.hhp"), [&](const QString& line) { lines.append(line); }, {});
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
    const QStringList warnings = lines.filter(QStringLiteral("help file's own"));
    ASSERT_EQ(warnings.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("#system")));
    EXPECT_TRUE(warnings[1].contains(QStringLiteral("#STRINGS")));
    ChmReader help(result.CompiledFile);
    const QStringList names(help.names().cbegin(), help.names().cend());
    // A search without case finds each table name once. The project's title in system entry 3
    // shows that the stored system table is the compiler's own.
    EXPECT_EQ(names.filter(QStringLiteral("/#system"), Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(names.filter(QStringLiteral("/#strings"), Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(help.systemEntry(3), "Own tables");
}

// "Compiled file" naming the project or one of its pages would write the
// help file over the author's file.
TEST(NativeCompiler, AHelpFileNamedLikeAProjectFileIsNotWrittenOverIt)
{
    // Each name is an existing project file: a page, the project itself, and the contents file
    // spelled in its own case.
    for (const char* compiled : {"intro.htm", "help.hhp", "Help.hhc"}) {
        SCOPED_TRACE(compiled);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        WriteBytes(dir.filePath("intro.htm"), "<html><body>Intro</body></html>");
        WriteBytes(dir.filePath("Help.hhc"), "<html><body><ul></ul></body></html>");
        WriteBytes(dir.filePath("help.hhp"), QByteArray("[OPTIONS]\nContents file=Help.hhc\nCompiled file=") + compiled
                                                 + "\n[FILES]\nintro.htm\n");
        const QByteArray before = ReadBytes(dir.filePath(compiled));
        TNativeHTMLHelpCompiler compiler;
        const TCompileResult result = compiler.CompileHHP(dir.filePath("help.hhp"), {}, {});
        EXPECT_FALSE(result.Succeeded);
        EXPECT_TRUE(result.Message.contains(QStringLiteral("one of the project's own files")))
            << result.Message.toStdString();
        // The compile fails with its message, and the named file keeps the bytes it had before.
        EXPECT_EQ(ReadBytes(dir.filePath(compiled)), before);
    }
}

TEST(NativeCompiler, CancelingLeavesTheOldHelpFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteWorkshopProject(dir.path());
    WriteBytes(dir.filePath("out/help.chm"), "old");
    TNativeHTMLHelpCompiler compiler;
    const TCompileResult result
        = compiler.CompileHHP(dir.filePath("help.hhp"), {}, [](const QString&) { return false; });
    EXPECT_FALSE(result.Succeeded);
    EXPECT_EQ(ReadBytes(dir.filePath("out/help.chm")), "old");
}

// The context map as a reader decodes it: each context number with the
// page name it opens, read from /#IVB and /#STRINGS.
QMap<quint32, QByteArray> ContextMap(const ChmReader& help)
{
    const QByteArray ivb = help.read("/#IVB");
    const QByteArray strings = help.read("/#STRINGS");
    QMap<quint32, QByteArray> map;
    // #IVB starts with a dword giving the length of the rest. A mismatch returns an empty map,
    // which fails any comparison with expected pages.
    if (ivb.size() < 4 || Dword(ivb, 0) != quint32(ivb.size() - 4))
        return map;
    // Each 8-byte record gives a context number and the #STRINGS offset of its page name, anchor
    // included.
    for (qsizetype at = 4; at + 8 <= ivb.size(); at += 8) {
        const quint32 offset = Dword(ivb, at + 4);
        map.insert(Dword(ivb, at), StringAt(strings, offset));
    }
    return map;
}

TEST(NativeCompiler, ContextMapResolvesEveryAliasToItsPageInsideTheHelpFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteBytes(dir.filePath("Topics/Intro.htm"), "<html><body>Intro</body></html>");
    WriteBytes(dir.filePath("topics/second.htm"), "<html><body>Second</body></html>");
    // IDH_UNUSED has a number but no alias, while IDH_NONE below has an alias but no number.
    WriteBytes(dir.filePath("help.h"), "#define IDH_INTRO 10\n#define IDH_ALSO_INTRO 11\n#define IDH_SECOND 12\n"
                                       "#define IDH_GONE 13\n#define IDH_UNUSED 14\n");
    // Two aliases name the same page in different case, and IDH_GONE names a page that is not in
    // [FILES].
    WriteBytes(dir.filePath("help.hhp"),
               "[OPTIONS]\r\nCompiled file=help.chm\r\n\r\n[FILES]\r\nTopics\\Intro.htm\r\ntopics\\second.htm\r\n\r\n"
               "[ALIAS]\r\nIDH_INTRO=topics\\intro.htm\r\nIDH_ALSO_INTRO=Topics\\Intro.htm\r\n"
               "IDH_SECOND=topics\\second.htm#part\r\nIDH_GONE=topics\\gone.htm\r\nIDH_NONE=topics\\second.htm\r\n\r\n"
               "[MAP]\r\n#include help.h\r\n");
    QStringList lines;
    TNativeHTMLHelpCompiler compiler;
    const TCompileResult result = compiler.CompileHHP(
        dir.filePath("help.hhp"), [&](const QString& line) { lines.append(line); }, {});
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();

    ChmReader help(result.CompiledFile);
    // Both intro aliases resolve to the stored name Topics/Intro.htm, as [FILES] spells it, and
    // the #part anchor is kept. Numbers 13 and 14 get no entry.
    const QMap<quint32, QByteArray> expected = {
        {10, "Topics/Intro.htm"}, {11, "Topics/Intro.htm"}, {12, "topics/second.htm#part"}};
    const QMap<quint32, QByteArray> map = ContextMap(help);
    EXPECT_EQ(map, expected);
    const QSet<QString> names = help.names();
    // Each mapped page, with its anchor removed, must be a stored file name.
    for (const QByteArray& page : map)
        EXPECT_TRUE(names.contains('/' + QString::fromUtf8(page.split('#').front()))) << page.toStdString();

    const QStringList warnings = lines.filter(QStringLiteral("Warning:"));
    for (const char* named : {"IDH_GONE", "IDH_NONE", "IDH_UNUSED"})
        EXPECT_EQ(warnings.filter(QLatin1String(named)).size(), 1) << named << "\n" << lines.join('\n').toStdString();
    // Exactly one warning for each unresolved name: IDH_GONE, IDH_NONE and IDH_UNUSED.
    EXPECT_EQ(warnings.size(), 3);
}

TEST(NativeCompiler, TopicTablesNameEveryPageWithItsTitle)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteWorkshopProject(dir.path());
    // The first Local uses backslashes, another case and an anchor. The second entry has no Name,
    // so its title comes from the page.
    WriteBytes(dir.filePath("help.hhc"), "<html><body><ul><li><object type=\"text/sitemap\"><param name=\"Name\" "
                                         "value=\"Intro\"><PARAM NAME=\"Local\" VALUE=\"Topics\\Intro.htm#top\">"
                                         "</object><li><object type=\"text/sitemap\"><param name=\"Local\" "
                                         "value=\"topics/second.htm\"></object></ul></body></html>");
    // The title's line breaks and runs of spaces collapse to single spaces, giving "Second page".
    WriteBytes(dir.filePath("Topics/second.htm"), "<HTML><HEAD><TITLE>\n  Second\n  page </TITLE></HEAD></HTML>");
    TNativeHTMLHelpCompiler compiler;
    const TCompileResult result = compiler.CompileHHP(dir.filePath("help.hhp"), {}, {});
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
    ChmReader help(result.CompiledFile);
    // Names follow [FILES], so the intro page is "topics/intro.htm" in lower case. Both pages are
    // in the contents, so inContents is true for each.
    const std::vector<DecodedTopic> expected = {{"topics/intro.htm", "Intro", true},
                                                {"Topics/second.htm", "Second page", true}};
    EXPECT_EQ(DecodeTopics(help), expected);
}

// A project that names its pages in the help's code page (GBK here), as HTML
// Help Workshop projects do, finds the UTF-8 files and stores UTF-8 names.
TEST(NativeCompiler, PagesNamedInTheHelpsCodePageAreStoredUnderTheirUtf8Names)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray page = "<html><head><title>\xB8\xC5\xCA\xF6</title></head><body>x</body></html>";
    // The page is written under a UTF-8 file name, while the project below names it in code-page
    // bytes under Language=0x804.
    WriteBytes(dir.filePath(QStringLiteral("topics/概述.htm")), page);
    WriteBytes(dir.filePath("ctx.h"), "#define IDH_OVERVIEW 5\n");
    // "概述" in GBK.
    WriteBytes(dir.filePath("help.hhp"), "[OPTIONS]\r\nCompiled file=help.chm\r\nLanguage=0x804\r\n"
                                         "Default topic=topics\\\xB8\xC5\xCA\xF6.htm\r\n\r\n"
                                         "[FILES]\r\ntopics\\\xB8\xC5\xCA\xF6.htm\r\n\r\n"
                                         "[ALIAS]\r\nIDH_OVERVIEW=topics\\\xB8\xC5\xCA\xF6.htm\r\n\r\n"
                                         "[MAP]\r\n#include ctx.h\r\n");
    QStringList lines;
    TNativeHTMLHelpCompiler compiler;
    const TCompileResult result = compiler.CompileHHP(
        dir.filePath("help.hhp"), [&](const QString& line) { lines.append(line); }, {});
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("Warning:")).isEmpty()) << lines.join('\n').toStdString();
    const QString name = QStringLiteral("/topics/概述.htm");
    ChmReadersCheck::ExpectEveryReader(result.CompiledFile, {{name, page}});
    ChmReader help(result.CompiledFile);
    // The context map and the default topic both give the same UTF-8 name, without its leading
    // slash.
    const QMap<quint32, QByteArray> expected = {{5, name.mid(1).toUtf8()}};
    EXPECT_EQ(ContextMap(help), expected);
    EXPECT_EQ(help.systemEntry(2), name.mid(1).toUtf8());
}

// Generated projects of 2,000 and 20,000 topics written by the output code,
// as a build compiles them; their keywords all reach the binary index.
TEST(NativeCompiler, GeneratedProjectsReadByteIdenticalWithTheirWholeIndex)
{
    // The fixed seed makes each size generate the same project on every run.
    for (const int topicCount : {2000, 20000}) {
        SCOPED_TRACE(topicCount);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        GeneratorOptions options;
        options.topicCount = topicCount;
        options.seed = 11;
        GeneratedProject generated;
        TQrx project;
        TContents contents;
        TCHMProject chm;
        const QString work = dir.filePath("work") + QLatin1Char('/');
        ASSERT_TRUE(
            OutputTest::PrepareGeneratedHtmlHelp(dir.path(), options, work, &generated, &project, &contents, &chm));
        TNativeHTMLHelpCompiler compiler;
        QStringList lines;
        // The host hands what the project writer produces to the native compiler and collects its
        // lines; Compiled() and Result() report the outcome.
        TCompilerOutputHost host(compiler, [&](const QString& line) { lines.append(line); }, {});
        TCHMProjectWriter(chm).Output(true, false, false, &host);
        ASSERT_TRUE(host.Compiled()) << host.Result().Message.toStdString();
        EXPECT_TRUE(lines.filter(QStringLiteral("Warning:")).isEmpty()) << lines.join('\n').toStdString();

        ChmReadersCheck::TExpected expected;
        for (const GeneratedTopic& topic : generated.topics) {
            // Generated urls use backslashes, while stored names use forward slashes with a
            // leading one.
            const QString name = QString(topic.url).replace('\\', '/');
            expected.insert('/' + name, ReadBytes(generated.rootDir + name));
        }
        for (const QString& file : generated.resourceFiles) {
            const QString name = QString(file).replace('\\', '/');
            expected.insert('/' + name, ReadBytes(generated.rootDir + name));
        }
        expected.insert("/help.hhc", ReadBytes(work + "help.hhc"));
        expected.insert("/help.hhk", ReadBytes(work + "help.hhk"));
        ChmReadersCheck::ExpectEveryReader(work + "help.chm", expected);
        ChmReader help(work + "help.chm");
        EXPECT_EQ(help.systemEntry(3), "Generated help");
        EXPECT_EQ(help.systemEntry(2), QString(chm.DefaultTopic).replace('\\', '/').toUtf8());

        const DecodedIndex index = DecodeKeywordLinks(help);
        EXPECT_EQ(index.fault, QString());
        // Parents of sub-keywords are written "<LI> <OBJECT".
        const qsizetype keywords = QString::fromLatin1(ReadBytes(work + "help.hhk"))
                                       .count(QRegularExpression(QStringLiteral("<LI>\\s*<OBJECT")));
        // There must be more keywords than a tenth of the topics, so more than 200 for 2,000 and
        // more than 2,000 for 20,000.
        EXPECT_GT(keywords, topicCount / 10);
        // Each entry counted in help.hhk must reach the binary index.
        EXPECT_EQ(index.keywords.size(), keywords);
    }
}

// The window a project defines, as python3-chm (an independent reader) and
// the entry's own fields give it back: its pages named inside the help file.
TEST(NativeCompiler, WritesTheProjectsWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteWorkshopProject(dir.path());
    TNativeHTMLHelpCompiler compiler;
    const TCompileResult result = compiler.CompileHHP(dir.filePath("help.hhp"), {}, {});
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();

    QProcess reader;
    reader.setProcessChannelMode(QProcess::MergedChannels);
    // A Python CHM library, run as its own process, prints the contents path, the index path and
    // the home page joined with "|".
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys\nfrom chm.chm import CHMFile\nf = CHMFile()\nf.LoadCHM(sys.argv[1])\n"
                                 "sys.stdout.buffer.write(b'|'.join([f.topics, f.index, f.home]))"),
                  result.CompiledFile});
    // Waits up to 30 seconds for the reader to finish.
    ASSERT_TRUE(reader.waitForFinished(30000));
    EXPECT_EQ(reader.readAll(), "/help.hhc|/help.hhk|/topics/intro.htm");

    ChmReader help(result.CompiledFile);
    const QByteArray windows = help.read("/#WINDOWS");
    const QByteArray strings = help.read("/#STRINGS");
    // #WINDOWS holds a dword count of 1 and a dword entry size of 196, followed by the one entry.
    ASSERT_EQ(windows.size(), 8 + 196);
    EXPECT_EQ(Dword(windows, 0), 1u);
    EXPECT_EQ(Dword(windows, 4), 196u);
    const QByteArray entry = windows.mid(8);
    // The name and caption are #STRINGS offsets at 0x08 and 0x14, while 0x10 and 0x70 hold the
    // 0x2520 and 0x3006 fields from the window line.
    EXPECT_EQ(StringAt(strings, Dword(entry, 0x08)), "main");
    EXPECT_EQ(StringAt(strings, Dword(entry, 0x14)), "Workshop help");
    EXPECT_EQ(Dword(entry, 0x10), 0x2520u); // navigation style
    EXPECT_EQ(Dword(entry, 0x70), 0x3006u); // buttons
    // Both bits of 0x102 must be set in the dword at 0x0C; its other bits are not checked.
    EXPECT_EQ(Dword(entry, 0x0C) & 0x102u, 0x102u);
}

} // namespace
