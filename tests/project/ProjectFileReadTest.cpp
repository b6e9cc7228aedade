/*
 * Checks how project files are read. The INI reader's rules come first: names matched regardless
 * of case, the first occurrence winning, values trimmed, integers in decimal or hexadecimal,
 * sections looked up in any order, and text decoded by its byte-order mark, else as UTF-8, else in
 * the ANSI code page. The rest reads whole projects through ReadFromIni and
 * ImportTocFromAnotherIni: defaults, root folder forms, the tree rebuilt from levels and kinds,
 * damaged or foreign files, count warnings, very deep and large trees, and a failed save. Each
 * ProjectFileRead test works in its own temporary folder.
 */
#include "ProjectFileTestSupport.h"

#include "QuorixError.h"
#include "ProgramFolder.h"
#include "TIniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ProjectFileTest;

namespace {

TEST(IniReader, FollowsTheProjectFileRules)
{
    // Lines before the first section belong to none; the header is trimmed; a line starting with a
    // semicolon is a comment; the lone CR after the tab ends a line by itself; a key repeated
    // later and a section repeated later both lose to the first.
    const QString text = QStringLiteral(
        "ignored=before any section\n"
        "  [ General ]  \r\n"
        "; Title=comment\n"
        "TITLE =  spaced value \t\r"
        "Title=second occurrence loses\r\n"
        "Hex=0x1F\n"
        "Dollar=$ff\n"
        "ShortHex=0x\n"
        "Negative=-12\n"
        "Plus=+7\n"
        "Bad=12abc\n"
        "Huge=99999999999\n"
        "AllBits=$FFFFFFFF\n"
        "Empty=\n"
        "Flag=2\n"
        "Off=0\n"
        "Eq=a=b\n"
        "no equals sign here\n"
        "[general]\n"
        "Second=from a repeated section\n"
        "[Other]\n"
        "Title=other section\n");
    const TIniFile ini = TIniFile::FromText(text);
    // Section and key are matched regardless of case, and both the spaces and the tab are trimmed
    // from the value.
    EXPECT_EQ(ini.ReadString(u"GENERAL", u"title", "x"), "spaced value");
    EXPECT_EQ(ini.ReadString(u"Other", u"Title", "x"), "other section");
    EXPECT_EQ(ini.ReadString(u"General", u"ignored", "default"), "default");
    EXPECT_EQ(ini.ReadString(u"General", u"Second", "default"), "default");
    // Only the first equals sign splits the line, so the value keeps the second.
    EXPECT_EQ(ini.ReadString(u"General", u"Eq", "x"), "a=b");
    EXPECT_EQ(ini.ReadString(u"General", u"Empty", "x"), "");
    // A line without an equals sign makes no key at all.
    EXPECT_FALSE(ini.HasKey(u"General", u"no equals sign here"));

    struct IntegerCase {
        const char16_t* key;
        int expected;
    };
    // 0x and $ both mark hexadecimal, so 0x1F gives 31 and $ff 255; 0x with no digits, trailing
    // letters, a number too large for int, an empty value and a missing key all give the default
    // -1.
    const IntegerCase integers[] = {{u"Hex", 31}, {u"Dollar", 255}, {u"ShortHex", -1}, {u"Negative", -12},
        {u"Plus", 7}, {u"Bad", -1}, {u"Huge", -1}, {u"AllBits", -1}, {u"Empty", -1}, {u"Missing", -1}, {u"Flag", 2}};
    for (const IntegerCase& c : integers)
        EXPECT_EQ(ini.ReadInteger(u"General", c.key, -1), c.expected) << QString::fromUtf16(c.key).toStdString();
    // A nonzero number reads as true and 0 as false; Bad, not a number, returns the default true
    // passed in.
    EXPECT_TRUE(ini.ReadBool(u"General", u"Flag", false));
    EXPECT_FALSE(ini.ReadBool(u"General", u"Off", true));
    EXPECT_TRUE(ini.ReadBool(u"General", u"Bad", true));
}

// Sections are found only as lookups ask for them and a list is cut as it
// is read: whatever is asked first, every lookup sees the same file.
TEST(IniReader, LookupsInAnyOrderSeeTheSameFile)
{
    // Line ends mix CR LF, LF and lone CR; the [a] section repeats [A]; the list has padded and
    // commented lines; the last line has no line end.
    const QString text = QStringLiteral(
        "[A]\r\nKey=a1\r\nKey=a2\r\n"
        "[List]\n Item = 1 \n;Item=comment\nItem=2\r\n\r\n"
        "[a]\nKey=repeated section\nLate=repeated section\n"
        "[B]\rKey=b\r[List2]\r\nItem=3");
    enum Step { ReadA, ReadB, ReadRepeat, ReadList2, Missing, Lines, Keys };
    // Each order starts from a fresh reader, so whatever one lookup leaves behind is what the next
    // one meets.
    const std::vector<std::vector<Step>> orders = {
        {ReadA, ReadB, ReadRepeat, ReadList2, Missing, Lines, Keys},
        {Lines, Keys, ReadList2, ReadB, ReadA, ReadRepeat, Missing},
        {Missing, Lines, ReadRepeat, ReadB, Keys, ReadList2, ReadA},
        {ReadList2, Lines, Lines, ReadA, Keys, Missing, ReadB},
    };
    for (size_t order = 0; order < orders.size(); ++order) {
        SCOPED_TRACE(order);
        const TIniFile ini = TIniFile::FromText(text);
        for (Step step : orders[order]) {
            switch (step) {
            // Of the two Key lines in [A], the first is the value.
            case ReadA: EXPECT_EQ(ini.ReadString(u"A", u"key", "x"), "a1"); break;
            case ReadB: EXPECT_EQ(ini.ReadString(u"b", u"Key", "x"), "b"); break;
            // Keys under the repeated [a] are never added to [A].
            case ReadRepeat: EXPECT_FALSE(ini.HasKey(u"A", u"Late")); break;
            // The last line, with no line end, still counts.
            case ReadList2: EXPECT_EQ(ini.ReadInteger(u"List2", u"Item", 0), 3); break;
            case Missing:
                EXPECT_FALSE(ini.HasSection(u"C"));
                EXPECT_EQ(ini.ReadString(u"C", u"Key", "x"), "x");
                break;
            case Lines: {
                QStringList lines;
                // ForEachLine hands out each key and value in file order, trimmed, skipping the
                // comment and the blank line; [List] is found by its lower-case name and [List2]
                // is not merged in.
                ini.ForEachLine(u"list", [&](QStringView key, QStringView value) { lines << key.toString() + "=" + value.toString(); });
                EXPECT_EQ(lines, (QStringList{"Item=1", "Item=2"}));
                break;
            }
            case Keys: {
                QStringList keys;
                // ForEachKey reports the key once although it occurs twice.
                ini.ForEachKey(u"A", [&](QStringView key) { keys << key.toString(); });
                EXPECT_EQ(keys, QStringList{"Key"});
                break;
            }
            }
        }
    }
}

TEST(IniReader, ByteOrderMarkElseUtf8ElseAnsi)
{
    const QString text = QStringLiteral("[S]\r\nK=Grüße 你好\r\n");
    // Big-endian UTF-16 is built by hand: the mark FE FF, then each character's high byte before
    // its low one.
    QByteArray utf16be("\xFE\xFF", 2);
    for (QChar c : text)
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    using Decoded = TIniFile::Decoded;
    struct Case {
        const char* label;
        QByteArray bytes;
        QString expected;
        Decoded decoded;
    };
    // Plain ASCII counts as UTF-8 without a mark. A single valid UTF-8 sequence does not make a
    // file UTF-8: with the lone byte E9 beside it, the whole file is decoded as ANSI, so C3 A9
    // becomes two characters.
    const Case cases[] = {
        {"utf-16le mark", utf16File(text), "Grüße 你好", Decoded::Utf16Mark},
        {"utf-16be mark", utf16be, "Grüße 你好", Decoded::Utf16Mark},
        {"utf-8 mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), "Grüße 你好", Decoded::Utf8Mark},
        {"utf-8 without mark", text.toUtf8(), "Grüße 你好", Decoded::Utf8},
        {"ascii", "[S]\nK=plain", "plain", Decoded::Utf8},
        // Not UTF-8: the system ANSI code page (1252 on a U.S. English system).
        {"ansi", "[S]\nK=Gr\xFC\xDF" "e", "Grüße", Decoded::Ansi},
        {"ansi with one valid sequence", "[S]\nK=\xC3\xA9 \xE9", "Ã© é", Decoded::Ansi},
    };
    for (const Case& c : cases) {
        const TIniFile ini = TIniFile::FromBytes(c.bytes);
        EXPECT_EQ(ini.ReadString(u"S", u"K", {}), c.expected) << c.label;
        // DecodedAs reports which way was taken, telling a marked UTF-8 file from an unmarked one.
        EXPECT_EQ(ini.DecodedAs(), c.decoded) << c.label;
    }
}

// Fixture giving each test a temporary folder. write puts raw bytes in a named file there and
// returns its path; writeUtf16 first turns LF into CR LF and encodes the text as saved projects
// are.
class ProjectFileRead : public testing::Test {
protected:
    QTemporaryDir dir;
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        writeBytes(path, bytes);
        return path;
    }
    QString writeUtf16(const QString& name, const QString& text) { return write(name, utf16File(withCrLf(text))); }
};

TEST_F(ProjectFileRead, MissingKeysTakeTheirDefaults)
{
    // A project file as the help import writes it: a few keys only.
    const QString path = writeUtf16("import.qrx", "[general]\nver=1\ntitle=Imported\nLanguage=0x0419\n"
                                                 "[DocSetting]\nTop=11\n"
                                                 "[TOPICS]\nTitleList=1\nTitleList.Title.0=Only\n");
    TQrx project;
    project.DocSetting.PaperSize = 4; // the creation value, held as a code
    project.ReadFromIni(path);
    EXPECT_EQ(project.Ver, 1);
    EXPECT_EQ(project.Title, "Imported");
    EXPECT_EQ(project.Dictionary, "ru_RU"); // from the language just read
    // Keys absent from the file take fixed defaults, among them the output names and the window
    // size.
    EXPECT_EQ(project.CompiledFile, "unnamed.chm");
    EXPECT_EQ(project.WebHelpOutputFolder, "");
    EXPECT_EQ(project.SingleHtmlOutputFolder, "<Project_Folder>_output\\SingleHTML");
    // With no RootDir key the root is the project file's own folder, absolute and ending in a
    // slash.
    EXPECT_EQ(project.RootDir, QDir(dir.path()).absolutePath() + "/");
    EXPECT_EQ(project.CHMSetting.Height, 500);
    EXPECT_EQ(project.CHMSetting.Width, 700);
    EXPECT_EQ(project.DocSetting.Top, 11);
    EXPECT_EQ(project.DocSetting.PaperSize, 7); // the held code read as an index
    EXPECT_EQ(outline(project), (QStringList{"Table of contents*", "  Only", "Pages out of TOC", "Templates"}));
    EXPECT_EQ(project.Tree().selected(), project.tnTableOfContents); // no linked page to select
    // Reading leaves the project marked unchanged and not new, although so many values came from
    // defaults.
    EXPECT_FALSE(project.ProjectChanged);
    EXPECT_FALSE(project.IsNew);
}

TEST_F(ProjectFileRead, BytesThatAreUtf8AreReadAsUtf8WhateverTheVersionSays)
{
    const QByteArray chinese = "\xE4\xB8\xAD\xE6\x96\x87"; // 中文 in UTF-8
    const QByteArray utf8Mark = "\xEF\xBB\xBF";
    struct Case {
        const char* label;
        QByteArray bytes;
        int version;
        QString title;
        bool markWrittenIn; // else the file stays as it was
        bool warned;
    };
    // Only unmarked UTF-8 that says Ver=2 gets a UTF-8 mark written into the file. Marked, UTF-16,
    // version 1 and unversioned files are left as they were, and ANSI bytes that claim version 2
    // give one warning.
    const Case cases[] = {
        {"utf-8, version 1", "[GENERAL]\r\nVer=1\r\nTitle=" + chinese + "\r\n", 1, "中文", false, false},
        {"utf-8, no version", "[GENERAL]\r\nTitle=" + chinese + "\r\n", 0, "中文", false, false},
        {"utf-8, version 2", "[GENERAL]\r\nVer=2\r\nTitle=" + chinese + "\r\n", 2, "中文", true, false},
        {"utf-8 with mark, version 2", utf8Mark + "[GENERAL]\r\nVer=2\r\nTitle=" + chinese + "\r\n", 2, "中文",
            false, false},
        {"utf-16, version 2", utf16File(withCrLf("[GENERAL]\nVer=2\nTitle=你好\n")), 2, "你好", false, false},
        {"ansi, version 1", "[GENERAL]\r\nVer=1\r\nTitle=Gr\xFC\xDF" "e\r\n", 1, "Grüße", false, false},
        {"ansi, no version", "[GENERAL]\r\nTitle=Gr\xFC\xDF" "e \x93\x80\x94\r\n", 0, "Grüße “€”", false, false},
        // Not UTF-8 although it says so: read in ANSI and never rewritten.
        {"ansi, version 2", "[GENERAL]\r\nVer=2\r\nTitle=Gr\xFC\xDF" "e\r\n", 2, "Grüße", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = write("project.qrx", c.bytes);
        TQrx project;
        project.ReadFromIni(path);
        EXPECT_EQ(project.Ver, c.version);
        EXPECT_EQ(project.Title, c.title);
        // Compares the file on disk, so the mark must be written in front of the unchanged bytes
        // and nothing else altered.
        EXPECT_EQ(readBytes(path), c.markWrittenIn ? utf8Mark + c.bytes : c.bytes);
        EXPECT_EQ(project.LoadWarnings.size(), c.warned ? 1 : 0) << project.LoadWarnings.join(QLatin1Char('\n')).toStdString();
        // Rewriting the file must not leave a temporary file beside the project.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"project.qrx"}); // no temporary file left

        // Saved and read again, the title is the author's.
        project.SaveToIni(path);
        TQrx again;
        again.ReadFromIni(path);
        EXPECT_EQ(again.Title, c.title);
    }
}

TEST_F(ProjectFileRead, RootFolderForms)
{
    struct Case {
        QString stored;
        QString expected;
    };
    const QString folder = QDir(dir.path()).absolutePath();
    // Empty and relative roots are resolved against the project's folder, backslashes turned into
    // slashes and a slash added; an absolute path gains a slash; a $AppDir$ prefix is replaced by
    // ProgramDataFolder(); a drive-letter path is kept exactly.
    const Case cases[] = {
        {"", folder + "/"},
        {"html\\", folder + "/html/"},
        {"html\\en", folder + "/html/en/"},
        {"..\\shared\\", QDir::cleanPath(folder + "/..") + "/shared/"},
        {"/srv/help", "/srv/help/"},
        {"$AppDir$\\Samples\\", ProgramDataFolder() + "/Samples/"},
        {"C:\\Help\\", "C:\\Help\\"}, // kept for the outputs to report
    };
    for (const Case& c : cases) {
        TQrx project;
        project.ReadFromIni(writeUtf16("root.qrx", "[GENERAL]\nVer=1\nRootDir=" + c.stored + "\n"));
        EXPECT_EQ(project.RootDir, c.expected) << c.stored.toStdString();
    }
}

TEST_F(ProjectFileRead, TreeIsRebuiltFromLevelsAndKinds)
{
    // Topic 1 jumps from level 0 to 2 yet lands one level down, under the heading; level -5 goes
    // to the top. Kind 1 and Kind 2 send a topic to the pages out of the table of contents and to
    // the templates, while the unknown Kind 7 leaves it in the table. The keyword separator
    // becomes CR LF, a trailing one too.
    const QString topics = QStringLiteral(
        "[TOPICS]\nTitleList=9\n"
        "TitleList.Title.0=Heading\nTitleList.Level.0=0\nTitleList.Status.0=2\n"
        "TitleList.Title.1=Jumps two levels\nTitleList.Level.1=2\nTitleList.Url.1=a.htm\n"
        "TitleList.Title.2=Back to one\nTitleList.Level.2=1\nTitleList.Url.2=b.htm\n"
        "TitleList.Title.3=Negative level\nTitleList.Level.3=-5\n"
        "TitleList.Title.4=Out of TOC\nTitleList.Level.4=0\nTitleList.Kind.4=1\n"
        "TitleList.Title.5=Its child\nTitleList.Level.5=1\nTitleList.Kind.5=0\n"
        "TitleList.Title.6=Template\nTitleList.Level.6=0\nTitleList.Kind.6=2\n"
        "TitleList.Title.7=Unknown kind\nTitleList.Level.7=0\nTitleList.Kind.7=7\n"
        "TitleList.Title.8=Keywords\nTitleList.Level.8=0\nTitleList.Keywords.8=alpha`\\beta`\\\n");
    TQrx project;
    // Views hear of a project read as one reset: no row or icon one by one,
    // which for 20,000 topics would keep the window busy for as long again.
    int resets = 0;
    int piecemeal = 0;
    TopicTree& tree = project.Tree();
    // Counts the model's signals while reading: one reset, and no insert or data-change signal at
    // all.
    QObject::connect(&tree, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&tree, &QAbstractItemModel::rowsInserted, [&] { ++piecemeal; });
    QObject::connect(&tree, &QAbstractItemModel::dataChanged, [&] { ++piecemeal; });
    project.ReadFromIni(writeUtf16("tree.qrx", "[GENERAL]\nVer=1\n" + topics));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(piecemeal, 0);
    EXPECT_EQ(outline(project),
        (QStringList{"Table of contents", "  Heading", "    Jumps two levels*", "    Back to one", "  Negative level",
            "  Unknown kind", "  Keywords", "Pages out of TOC", "  Out of TOC", "    Its child", "Templates",
            "  Template"}));
    // Child 3 is the Keywords topic, once Negative level and Unknown kind are counted before it.
    EXPECT_EQ(project.tnTableOfContents->child(3)->entry().Keywords, "alpha\r\nbeta\r\n");
    EXPECT_EQ(project.tnUnvisiblePages->child(0)->child(0)->entry().Kind, 1); // recomputed
    EXPECT_EQ(project.tnUnvisiblePages->child(0)->imageIndex(), 44);
    EXPECT_EQ(project.tnTableOfContents->imageIndex(), 43); // expanded root
}

TEST_F(ProjectFileRead, DamagedFilesOpenWhatCanBeReadOrFailClearly)
{
    // A missing file fails with a message naming it, and a folder given as the file fails too.
    TQrx project;
    try {
        project.ReadFromIni(dir.filePath("nothing.qrx"));
        FAIL() << "no error";
    } catch (const EQuorixError& error) {
        EXPECT_EQ(error.message(), dir.filePath("nothing.qrx") + " doesn't exist!");
    }
    EXPECT_THROW(project.ReadFromIni(dir.path()), EQuorixError);

    // A count of two billion with a few entries reads those entries.
    project.ReadFromIni(writeUtf16("count.qrx",
        "[GENERAL]\nVer=1\n[TOPICS]\nTitleList=2000000000\nTitleList.Title.0=a\nTitleList.Title.1=b\n"
        "TitleList.Title.2=c\nTitleList.Title.1999999999=far\nTitleList.Title.2147483647=last\n"
        "TitleList.Title.2147483648=beyond any number\n"));
    // Only the entries present are read, up to 2147483647, the largest int; the key numbered one
    // above it is no topic.
    EXPECT_EQ(outline(project), (QStringList{"Table of contents*", "  a", "  b", "  c", "  far", "  last",
                                    "Pages out of TOC", "Templates"}));

    // A key given twice, in any case, counts where it first occurs: for the
    // count as for each field of a topic.
    project.ReadFromIni(writeUtf16("twice.qrx",
        "[GENERAL]\nVer=1\n[TOPICS]\nTitleList=2\ntitlelist=9\nTitleList.Title.0=a\nTITLELIST.title.0=not a\n"
        "TitleList.Level.1=1\nTitleList.Title.1=b\nTitleList.Title.1=not b\ntitlelist.LEVEL.1=0\n"));
    // Count 2 is taken over 9, the first Title of each topic over its repeat, and Level 1 over
    // Level 0, so b sits under a.
    EXPECT_EQ(outline(project), (QStringList{"Table of contents*", "  a", "    b", "Pages out of TOC", "Templates"}));
    // The first count matches the two topics, so there is no warning.
    EXPECT_TRUE(project.LoadWarnings.isEmpty()) << project.LoadWarnings.join(u'\n').toStdString();

    // A file cut in the middle of a line keeps what came before.
    QByteArray truncated = utf16File(withCrLf("[GENERAL]\nVer=1\nTitle=Kept\n[TOPICS]\nTitleList=2\n"
                                              "TitleList.Title.0=First\nTitleList.Title.1=Sec"));
    // Three bytes take the final c and half of the e before it; the key TitleList.Title.1 is still
    // whole, so the second topic is kept.
    truncated.chop(3); // half a character at the end
    // Cleared first, so the title checked below can only come from this file.
    project.Clear();
    project.ReadFromIni(write("truncated.qrx", truncated));
    EXPECT_EQ(project.Title, "Kept");
    EXPECT_EQ(project.Tree().topicCount(), 2);

}

TEST_F(ProjectFileRead, WhatIsNoProjectFileIsRefusedAndLeftAlone)
{
    // 300,000 bytes from a fixed-seed linear congruential generator, the same on every run, each
    // byte taken from bit 16 upward of the state.
    QByteArray noise(300000, '\0');
    quint32 state = 12345;
    for (char& byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 16);
    }
    struct Case {
        const char* label;
        QByteArray bytes;
    };
    // None of these holds a [GENERAL] or [TOPICS] section, including the empty file and the INI
    // file of another program.
    const Case cases[] = {
        {"random bytes", noise},
        {"random bytes after a UTF-16 mark", "\xFF\xFE" + noise},
        {"random bytes after a UTF-8 mark", "\xEF\xBB\xBF" + noise},
        {"a text file", "Title=Notes\r\nsome words\r\n"},
        {"an INI file of another program", "[Settings]\r\nTitle=x\r\n"},
        {"an empty file", QByteArray()},
    };
    TQrx project;
    project.Title = "Open project";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = write("other.qrx", c.bytes);
        try {
            project.ReadFromIni(path);
            ADD_FAILURE() << "no error";
        } catch (const EQuorixError& error) {
            EXPECT_EQ(error.message(), path + " is not a project file: it has neither a [GENERAL] nor a [TOPICS] section.");
        }
        // Import refuses the same files; the open project's title and the file's bytes stay as
        // they were, so a refused file is neither read into the project nor rewritten.
        EXPECT_THROW(project.ImportTocFromAnotherIni(path), EQuorixError);
        EXPECT_EQ(project.Title, "Open project");
        EXPECT_EQ(readBytes(path), c.bytes);
    }
    // Either section alone is a project file.
    EXPECT_NO_THROW(project.ReadFromIni(write("topics.qrx", "[TOPICS]\r\nTitleList=0\r\n")));
    // The section name matches regardless of case.
    EXPECT_NO_THROW(project.ReadFromIni(write("general.qrx", "[general]\r\nver=1\r\n")));
}

TEST_F(ProjectFileRead, PipesAndDevicesAreRefusedAtOnce)
{
    const QString fifo = dir.filePath("pipe.qrx");
    // mkfifo makes a named pipe: opening it to read would wait for a writer, and /dev/zero never
    // ends, so these must be refused before any reading.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(path.toStdString());
        TQrx project;
        try {
            project.ReadFromIni(path);
            ADD_FAILURE() << "no error";
        } catch (const EQuorixError& error) {
            EXPECT_TRUE(error.message().startsWith(path + " is not a regular file")) << error.message().toStdString();
        }
        // Import refuses them as well.
        EXPECT_THROW(project.ImportTocFromAnotherIni(path), EQuorixError);
    }
}

TEST_F(ProjectFileRead, EveryTopicIsReadWhateverTheCountSaysAndTheAuthorIsTold)
{
    // Three topics numbered 0 to 2; the third gives its level before its title, so the order of
    // fields within a topic does not matter.
    const QString three = "TitleList.Title.0=a\nTitleList.Title.1=b\nTitleList.Level.2=0\nTitleList.Title.2=c\n";
    struct Case {
        const char* label;
        QString topics;
        QStringList titles;
        QString warning;
    };
    // When the count is missing, not a number, or different from the topics found, one line says
    // what was read, in singular or plural. A topic with only a URL still counts, with an empty
    // title. Numbers with a leading zero, letters, a minus sign or a glued name are no topic
    // numbers, and Note is no field. In a gap, both numbered topics are read. Topics are taken by
    // number, and a count after them is still found.
    const Case cases[] = {
        {"count right", "TitleList=3\n" + three, {"a", "b", "c"}, ""},
        {"count missing", three, {"a", "b", "c"},
            "The project file does not say how many topics it holds; all 3 were read."},
        {"count malformed", "TitleList=three\n" + three, {"a", "b", "c"},
            "The project file does not say how many topics it holds; all 3 were read."},
        {"count too small", "TitleList=1\n" + three, {"a", "b", "c"},
            "The project file says it holds 1 topic but holds 3; all 3 were read."},
        {"count zero, one topic", "TitleList=0\nTitleList.Url.0=x.htm\n", {""},
            "The project file says it holds 0 topics but holds 1; the one topic was read."},
        {"count too large", "TitleList=5\n" + three, {"a", "b", "c"},
            "The project file says it holds 5 topics but holds 3; all 3 were read."},
        {"count without topics", "TitleList=2\n", {}, "The project file says it holds 2 topics but holds none."},
        {"neither count nor topics", "", {}, ""},
        // Keys that are no topic's make no topic.
        {"foreign keys", "TitleList=1\nTitleList.Title.0=a\nTitleList.Title.01=zero\nTitleList.Note.1=n\n"
                         "TitleList.Title.x=x\nTitleList.Title.-1=minus\nTitleListTitle.2=glued\n",
            {"a"}, ""},
        {"gap in the numbers", "TitleList=4\nTitleList.Title.0=a\nTitleList.Title.3=d\n", {"a", "d"},
            "The project file says it holds 4 topics but holds 2; all 2 were read."},
        // Topics are taken in the order of their numbers; a repeated key keeps its first value.
        {"topics out of order", "TitleList.Title.2=c\nTitleList.Title.0=a\nTitleList.Title.1=b\nTitleList.Title.0=again\n"
                                "TitleList=3\n",
            {"a", "b", "c"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TQrx project;
        project.ReadFromIni(writeUtf16("count.qrx", "[GENERAL]\nVer=1\n[TOPICS]\n" + c.topics));
        QStringList titles;
        // All topics here are at level 0, so the top level of the table of contents lists every
        // title.
        for (int row = 0; row < project.tnTableOfContents->childCount(); ++row)
            titles << project.tnTableOfContents->child(row)->text();
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(project.LoadWarnings, c.warning.isEmpty() ? QStringList() : QStringList{c.warning});

        // Importing is told the same; opening another project starts afresh.
        TQrx importer;
        // Import reads the same file and must find the same topic count and warnings.
        importer.ImportTocFromAnotherIni(dir.filePath("count.qrx"));
        EXPECT_EQ(importer.Tree().topicCount(), c.titles.size());
        EXPECT_EQ(importer.LoadWarnings, project.LoadWarnings);
        // Clear must drop the warnings of the file last read.
        project.Clear();
        EXPECT_TRUE(project.LoadWarnings.isEmpty());
    }
}

TEST_F(ProjectFileRead, TreeNestedFiftyThousandDeepIsWrittenAndReadBack)
{
    // Each topic is the only child of the one before, 50,000 levels down, plus one page out of the
    // table of contents.
    constexpr int Depth = 50000;
    TQrx project;
    TopicNode* parent = project.tnTableOfContents;
    for (int level = 0; level < Depth; ++level) {
        TLeftTreeData entry;
        entry.Url = QStringLiteral("p%1.htm").arg(level);
        parent = project.Tree().appendNode(parent, QString::number(level), entry);
    }
    project.Tree().appendNode(project.tnUnvisiblePages, "outside");
    const QString path = dir.filePath("deep.qrx");
    project.SaveToIni(path);

    TQrx again;
    again.ReadFromIni(path);
    EXPECT_TRUE(again.LoadWarnings.isEmpty());
    EXPECT_EQ(again.Tree().topicCount(), Depth + 1);
    int level = 0;
    // Walks down through first children, checking that every level but the last has exactly one
    // child and carries its own number as title.
    for (const TopicNode* node = again.tnTableOfContents->firstChild(); node != nullptr; node = node->firstChild()) {
        ASSERT_EQ(node->childCount(), level + 1 < Depth ? 1 : 0) << level;
        ASSERT_EQ(node->text(), QString::number(level));
        ++level;
    }
    EXPECT_EQ(level, Depth);
    EXPECT_EQ(again.tnUnvisiblePages->childCount(), 1);
    // After reading, the first topic of the table of contents is selected.
    EXPECT_EQ(again.Tree().selected(), again.tnTableOfContents->firstChild());

    // Written again it is the same file.
    const QByteArray first = readBytes(path);
    again.SaveToIni(path);
    EXPECT_EQ(readBytes(path), first);
    // The deepest topic's level is written as its own number, 49999, found as UTF-16 without the
    // mark.
    EXPECT_TRUE(first.contains(utf16File(QStringLiteral("TitleList.Level.49999=49999\r\n")).mid(2)));
}

// A topic's texts are read into one allocation each; whatever the author
// changes afterwards, in whatever way, is what is saved, and nothing else.
TEST_F(ProjectFileRead, ChangesAfterReadingAreSaved)
{
    // Both topics give every field, so reading fills each one; Keywords.0 uses the separator,
    // which becomes CR LF.
    const QString path = writeUtf16("edited.qrx",
        "[GENERAL]\nVer=1\n[TOPICS]\nTitleList=2\n"
        "TitleList.Title.0=First\nTitleList.Level.0=0\nTitleList.Url.0=first.htm\nTitleList.Icon.0=0\n"
        "TitleList.Status.0=0\nTitleList.Keywords.0=one`\\two\nTitleList.ContextNumber.0=1000\n"
        "TitleList.ApplyTemp.0=0\nTitleList.Expanded.0=0\nTitleList.Kind.0=0\n"
        "TitleList.Title.1=Second\nTitleList.Level.1=1\nTitleList.Url.1=second.htm\nTitleList.Icon.1=0\n"
        "TitleList.Status.1=0\nTitleList.Keywords.1=\nTitleList.ContextNumber.1=\n"
        "TitleList.ApplyTemp.1=0\nTitleList.Expanded.1=0\nTitleList.Kind.1=0\n");
    TQrx project;
    project.ReadFromIni(path);
    TopicNode* first = project.tnTableOfContents->child(0);
    TopicNode* second = first->child(0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->entry().Keywords, "one\r\ntwo");
    first->entry().Url += QStringLiteral("#part");
    // Writing through data() makes the QString its own copy first if the text is shared, so only
    // this keyword may change.
    first->entry().Keywords.data()[0] = u'O';
    // Chopping the last digit turns 1000 into 100.
    first->entry().ContextNumber.chop(1);
    second->entry().Keywords = QStringLiteral("added");
    // The title goes through the tree's setText, the other fields straight into the entry.
    project.Tree().setText(second, second->text() + QStringLiteral(" (edited)"));
    // Saved under a new name, so the file read again is the edited one.
    const QString copy = project.ProjectFilename + QStringLiteral(".copy.qrx");
    project.ProjectFilename = copy;
    project.SaveToIni(copy);

    TQrx again;
    again.ReadFromIni(copy);
    const TopicNode* firstAgain = again.tnTableOfContents->child(0);
    // Unedited values come back as they were read.
    EXPECT_EQ(firstAgain->text(), "First");
    EXPECT_EQ(firstAgain->entry().Url, "first.htm#part");
    EXPECT_EQ(firstAgain->entry().Keywords, "One\r\ntwo");
    EXPECT_EQ(firstAgain->entry().ContextNumber, "100");
    EXPECT_EQ(firstAgain->child(0)->text(), "Second (edited)");
    EXPECT_EQ(firstAgain->child(0)->entry().Url, "second.htm");
    EXPECT_EQ(firstAgain->child(0)->entry().Keywords, "added");
}

// A large file's topics are placed while the rest is still read; topics
// out of order found late make the placing start over, in order.
TEST_F(ProjectFileRead, LargeFilesAreReadAsSmallOnesEvenOutOfOrder)
{
    constexpr int Topics = 4000;
    // 300 characters of padding in each title push 4000 topics past the 2 MiB asserted below.
    const QString padding(300, QLatin1Char('x'));
    // Topic n has level n mod 3, so levels run 0, 1, 2 and repeat; topic 4, for one, has level 1
    // and sits under topic 3.
    const auto topicLines = [&](int n) {
        return QStringLiteral("TitleList.Title.%1=T%1 %2\nTitleList.Level.%1=%3\nTitleList.Url.%1=t%1.htm\n")
            .arg(n)
            .arg(padding)
            .arg(n % 3);
    };
    // -1 moves no topic; otherwise that topic's lines come after all the others.
    for (const int late : {-1, 1, Topics - 1}) {
        SCOPED_TRACE(late);
        QString text = QStringLiteral("[GENERAL]\nVer=1\n[TOPICS]\nTitleList=%1\n").arg(Topics);
        for (int n = 0; n < Topics; ++n)
            if (n != late)
                text += topicLines(n);
        if (late >= 0)
            text += topicLines(late); // after topics with higher numbers
        const QString path = writeUtf16(QStringLiteral("large%1.qrx").arg(late), text);
        ASSERT_GT(QFileInfo(path).size(), 2 * 1024 * 1024);
        TQrx project;
        project.ReadFromIni(path);
        EXPECT_TRUE(project.LoadWarnings.isEmpty()) << project.LoadWarnings.join('\n').toStdString();
        ASSERT_EQ(project.Tree().topicCount(), Topics);
        int n = 0;
        // next walks the topics below the table of contents in order. Topic n must be the nth
        // found, at depth n mod 3 plus 1, so topic 5 is at depth 3.
        for (const TopicNode* node = project.tnTableOfContents->next(project.tnTableOfContents); node != nullptr;
             node = node->next(project.tnTableOfContents), ++n) {
            ASSERT_EQ(node->entry().Url, QStringLiteral("t%1.htm").arg(n));
            ASSERT_EQ(node->depth(), n % 3 + 1);
        }
        EXPECT_EQ(n, Topics);
        EXPECT_EQ(project.Tree().selected(), project.tnTableOfContents->firstChild());
    }
}

TEST_F(ProjectFileRead, ImportAppendsTheOtherTableOfContents)
{
    // The other file holds X with a child X1, then Y, then a page out of the table of contents and
    // a level 0 topic after it.
    const QString other = writeUtf16("other.qrx",
        "[GENERAL]\nVer=1\n[TOPICS]\nTitleList=5\n"
        "TitleList.Title.0=X\nTitleList.Level.0=0\nTitleList.Url.0=x.htm\nTitleList.ContextNumber.0=1000\n"
        "TitleList.Title.1=X1\nTitleList.Level.1=1\n"
        "TitleList.Title.2=Y\nTitleList.Level.2=0\n"
        "TitleList.Title.3=Hidden\nTitleList.Level.3=0\nTitleList.Kind.3=1\n"
        "TitleList.Title.4=After hidden\nTitleList.Level.4=0\n");
    TQrx project;
    // The existing topic shows that import appends rather than replaces.
    project.Tree().appendNode(project.tnTableOfContents, "Existing");
    int loads = 0;
    // FOnLoad is counted here to show the import calls it once.
    project.FOnLoad = [&loads](TQrx*) { ++loads; };
    project.ImportTocFromAnotherIni(other);
    // The imported topics follow Existing; Hidden and everything after it, After hidden included,
    // are not imported.
    EXPECT_EQ(outline(project), (QStringList{"Table of contents", "  Existing", "  X*", "    X1", "  Y*",
                                    "Pages out of TOC", "Templates"}));
    EXPECT_EQ(project.tnTableOfContents->child(1)->entry().Url, "x.htm");
    EXPECT_TRUE(project.ProjectChanged);
    EXPECT_EQ(loads, 1);
    // A missing file throws and the tree keeps its four topics: Existing, X, X1 and Y.
    EXPECT_THROW(project.ImportTocFromAnotherIni(dir.filePath("missing.qrx")), EQuorixError);
    EXPECT_EQ(project.Tree().topicCount(), 4);
}

TEST_F(ProjectFileRead, FailedSaveKeepsTheOldFileAndTheUnsavedMark)
{
    const QString path = dir.filePath("keep.qrx");
    TQrx project;
    project.Title = "Old";
    project.SaveToIni(path);
    const QByteArray old = readBytes(path);

    project.Title = "New";
    project.ProjectChanged = true;
    // The target's folder cannot take a new file.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool canStillWrite = QFileInfo(dir.path()).isWritable(); // root ignores permissions
    // Checked only where the permission holds: a refused save must throw, keep the unsaved mark
    // and leave the old bytes.
    if (!canStillWrite) {
        EXPECT_THROW(project.SaveToIni(path), EQuorixError);
        EXPECT_TRUE(project.ProjectChanged);
        EXPECT_EQ(readBytes(path), old);
    }
    // Write permission is restored so the next case can run and the folder can be removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A folder in the way of the file fails the same way.
    QDir().mkpath(dir.filePath("taken.qrx"));
    EXPECT_THROW(project.SaveToIni(dir.filePath("taken.qrx")), EQuorixError);
    EXPECT_TRUE(project.ProjectChanged);
}

} // namespace
