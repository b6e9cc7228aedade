/*
 * Checks how a project is written to disk. A sample project with topics in all three roots is
 * saved and compared byte for byte with a reference text, which the file holds as UTF-16 after a
 * two-byte mark with CR LF line ends. The project is then read back and saved again to the same
 * bytes. The INI writer must give the same text whether it keeps everything or hands its buffer
 * out in parts, including to a chunk writer that feeds an atomic file. The last tests cover the
 * optional compiler key and a root folder stored relative to the project file.
 */
#include "ProjectFileTestSupport.h"

#include "TAtomicFileWriter.h"
#include "TIniWriter.h"
#include "TUtf16ChunkWriter.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace ProjectFileTest;

namespace {

// Builds the tree entry from the arguments and appends it under parent through the project's tree,
// returning the new node so further topics can hang below it; the defaults make a plain page with
// no keywords, context number or icon.
TopicNode* addTopic(TQrx& project, TopicNode* parent, const QString& title, const QString& url, int status = 0,
    const QString& keywords = {}, const QString& contextNumber = {}, int icon = 0, bool applyTemp = false)
{
    TLeftTreeData entry;
    entry.Url = url;
    entry.Status = status;
    entry.Keywords = keywords;
    entry.ContextNumber = contextNumber;
    entry.Icon = icon;
    entry.ApplyTemp = applyTemp;
    return project.Tree().appendNode(parent, title, entry);
}

// A project with every kind of topic in all three roots, Chinese titles,
// keywords with sub-keywords and changed settings of every section.
void fillSampleProject(TQrx& project, const QString& folder)
{
    project.ProjectFilename = folder + "/manual.qrx";
    project.RootDir = folder + "/html/";
    project.Title = "用户手册 Manual";
    project.Language = "0x0804";
    project.Dictionary = "en_US";
    project.HtmlHelpOutputEncoding = "gb2312";
    project.DefaultTopic = "intro.htm";
    project.HtmlHelpTemplate = "templates\\blue.htm";
    project.NavWidth = 300;
    project.WebBackColor = "#FFFFFF";
    project.CHMSetting.ContentsFont = "宋体,9,134";
    project.CHMSetting.IndexFont = ",8,134";
    project.CHMSetting.Maximize = true;
    project.DocSetting.PaperSize = 7;
    project.DocSetting.Top = 20;

    TopicNode* toc = project.tnTableOfContents;
    // Keywords are one per line with CR LF between them, the second naming a sub-keyword of the
    // first; context number and icon are set too, so each of these fields gets written.
    TopicNode* intro = addTopic(project, toc, "简介", "intro.htm", 0, "start\r\nstart/安装", "1000", 3);
    addTopic(project, intro, "Setup", "topics\\setup.htm#step2", 0, "", "1001");
    TopicNode* chapter = addTopic(project, toc, "Chapter", "", 2);
    TopicNode* sub = addTopic(project, chapter, "New page", "", 1);
    addTopic(project, sub, "Deep", "topics\\deep.htm", 0, "a//b");
    // A page out of the table of contents with ApplyTemp set, so that flag takes a non-default
    // value in the file.
    addTopic(project, project.tnUnvisiblePages, "Popup", "popup.htm", 0, "", "", 0, true);
    // Its URL equals HtmlHelpTemplate above, which the round-trip test reads back as state index
    // 1.
    addTopic(project, project.tnTemplates, "Blue", "templates\\blue.htm");
    // Only the introduction is expanded, so the file holds both expanded and collapsed topics.
    project.Tree().setExpanded(intro, true);
}

TEST(ProjectFileFormat, WritesTheExactFile)
{
    QTemporaryDir dir;
    TQrx project;
    fillSampleProject(project, dir.path());
    const QString fileName = dir.filePath("manual.qrx");
    // SaveToIni also marks the project saved and takes the new file name, as the last three checks
    // require.
    project.SaveToIni(fileName);

    // The reference holds UTF-8 with LF line ends; the assertion stops the test at once if it
    // could not be read.
    const QString expected = QString::fromUtf8(readBytes(QUORIX_TEST_DATA_DIR "/project/manual.qrx.txt"));
    ASSERT_FALSE(expected.isEmpty());
    const QByteArray written = readBytes(fileName);
    // Compared first as text, skipping the two-byte mark, so a difference shows as readable lines;
    // the byte comparison after it also covers the mark and the encoding.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(written.constData() + 2), written.size() / 2 - 1),
        withCrLf(expected));
    EXPECT_EQ(written, utf16File(withCrLf(expected)));
    EXPECT_FALSE(project.ProjectChanged);
    EXPECT_FALSE(project.IsNew);
    EXPECT_EQ(project.ProjectFilename, fileName);
}

TEST(ProjectFileFormat, ReadingAndWritingAgainGivesTheSameBytes)
{
    QTemporaryDir dir;
    const QString original = dir.filePath("manual.qrx");
    {
        TQrx project;
        fillSampleProject(project, dir.path());
        // Collapsed here, so the round trip also carries a false expanded flag.
        project.Tree().setExpanded(project.tnTableOfContents->child(0), false);
        project.SaveToIni(original);
    }
    TQrx project;
    project.ReadFromIni(original);
    const QString copy = dir.filePath("copy.qrx");
    // The name must change before saving, since RootDir is stored relative to the project file;
    // both files lie in the same folder, so their bytes can match.
    project.ProjectFilename = copy;
    project.SaveToIni(copy);
    EXPECT_EQ(readBytes(copy), readBytes(original));

    // What was read is what was written.
    EXPECT_EQ(project.Title, "用户手册 Manual");
    // The relative root read back is made absolute against the project's folder and ends in a
    // slash.
    EXPECT_EQ(project.RootDir, QDir(dir.path()).filePath("html") + "/");
    EXPECT_EQ(project.CHMSetting.ContentsFont, "宋体,9,134");
    EXPECT_TRUE(project.CHMSetting.Maximize);
    EXPECT_EQ(project.DocSetting.PaperSize, 7);
    EXPECT_EQ(outline(project), (QStringList{"Table of contents", "  简介*", "    Setup", "  Chapter", "    New page",
                                    "      Deep", "Pages out of TOC", "  Popup", "Templates", "  Blue"}));
    const TLeftTreeData& intro = project.tnTableOfContents->child(0)->entry();
    EXPECT_EQ(intro.Keywords, "start\r\nstart/安装");
    EXPECT_EQ(intro.ContextNumber, "1000");
    EXPECT_EQ(intro.Icon, 3);
    EXPECT_TRUE(project.tnUnvisiblePages->child(0)->entry().ApplyTemp);
    EXPECT_EQ(project.tnTemplates->child(0)->entry().Kind, 2);
    EXPECT_EQ(project.tnTemplates->child(0)->stateIndex(), 1); // the HTML Help template
    EXPECT_TRUE(project.tnTableOfContents->expanded());
}

// A file written in parts as it is made is the file made whole, wherever
// the parts end: in a key, in a value, in a value whose line breaks change.
TEST(ProjectFileFormat, WriterInPartsWritesWhatTheWholeWriterWrites)
{
    // The same sequence of calls feeds both writers, so any difference in output can only come
    // from how the text is split.
    const auto write = [](TIniWriter& ini) {
        ini.Section(u"GENERAL");
        ini.Key(u"Title", u"用户手册 Manual");
        // Line breaks in a plain value become spaces, one per character: CR LF gives two spaces
        // and a lone LF one, hence "one  two three".
        ini.Key(u"Broken", u"one\r\ntwo\nthree");
        ini.Key(u"Number", -42);
        char16_t digits[12];
        // Digits writes the decimal digits of 1234 into the caller's array and returns a view of
        // them, so the number is built once and shared by every key below.
        const QStringView n = TIniWriter::Digits(digits, 1234);
        const QString starts[] = {"TitleList.Keywords.", "TitleList.Keywords.", "TitleList.Keywords.",
            "TitleList.Url.", "TitleList.Level."};
        const QStringView separator = u"`\\";
        // Each start is joined with the same number. In a value paired with a separator, each CR
        // LF, CR or LF becomes one separator: a CR LF b CR c LF d gives a, b, c and d joined by
        // three separators, and a bare CR LF gives a single one. The unpaired value has its break
        // turned into a space, and 7 is written as digits.
        ini.IndexedKeys(starts, n,
            {{QStringView(u"a\r\nb\rc\nd"), separator}, {QStringView(u"\r\n"), separator},
                {QStringView(u"plain"), separator}, QStringView(u"a long value that is longer than a part\nwith a break"),
                7});
        ini.EndSection();
    };
    TIniWriter whole;
    write(whole);
    EXPECT_EQ(whole.Text(), withCrLf("[GENERAL]\nTitle=用户手册 Manual\nBroken=one  two three\nNumber=-42\n"
                                     "TitleList.Keywords.1234=a`\\b`\\c`\\d\nTitleList.Keywords.1234=`\\\n"
                                     "TitleList.Keywords.1234=plain\n"
                                     "TitleList.Url.1234=a long value that is longer than a part with a break\n"
                                     "TitleList.Level.1234=7\n\n"));
    // Part sizes run from one character to more than the whole text, so parts end inside keys,
    // inside values and inside replaced line breaks.
    for (qsizetype part : {1, 5, 16, 64, 4096}) {
        SCOPED_TRACE(part);
        QString parts;
        int calls = 0;
        QString spare;
        // The writer calls this with its buffer and the count of characters filled; only that many
        // are taken.
        TIniWriter inParts(part, [&](QString& buffer, qsizetype size) {
            parts += QStringView(buffer).first(size);
            ++calls;
            // Written on in another buffer, as the file's writer does.
            std::swap(buffer, spare);
        });
        write(inParts);
        inParts.Flush();
        EXPECT_EQ(parts, whole.Text());
        // Parts smaller than the text must be handed out more than once; 4096 may need only the
        // final flush.
        EXPECT_GE(calls, part < 100 ? 2 : 1);
    }
}

// Chunks written on the writer's own thread while the next is made reach
// the file in the order they were made, each whole, the buffers handed back
// never overwriting one still being written.
TEST(ProjectFileFormat, ChunksWrittenOnTheirOwnThreadKeepTheirOrder)
{
    QTemporaryDir dir;
    // A part of 3 characters forces many chunks, while one of 1 << 20 exceeds the whole output, so
    // only Flush hands anything over.
    for (const qsizetype part : {3, 100, 1 << 20}) {
        SCOPED_TRACE(part);
        const QString fileName = dir.filePath(QStringLiteral("chunks.qrx"));
        QString expected;
        {
            TAtomicFileWriter file(fileName);
            ASSERT_TRUE(file.Open(nullptr));
            TUtf16ChunkWriter chunks(file);
            // Each filled buffer goes to the chunk writer, which writes it on its own thread while
            // the INI writer fills the next.
            TIniWriter ini(part, [&chunks](QString& buffer, qsizetype size) { chunks.Write(buffer, size); });
            for (int n = 0; n < 3000; ++n) {
                const QString value = QStringLiteral("值 %1").arg(n);
                ini.Key(u"Key", value);
                expected += QStringLiteral("Key=") + value + QStringLiteral("\r\n");
            }
            // Flush hands over the last part and Finish lets the chunks reach the file; only then
            // is it committed, so the file is complete when it appears.
            ini.Flush();
            chunks.Finish();
            ASSERT_TRUE(file.Commit(nullptr));
        }
        // The file written this way has no byte-order mark, so the expected bytes drop their first
        // two.
        EXPECT_EQ(readBytes(fileName), utf16File(expected).mid(2));
    }
}

// Only a project that names its HTML Help compiler stores the key, so files
// of projects that never chose stay byte-identical (WritesTheExactFile).
TEST(ProjectFileFormat, TheHtmlHelpCompilerIsStoredOnlyWhenNamed)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("manual.qrx");
    TQrx project;
    fillSampleProject(project, dir.path());
    // A non-empty name is what has the key written.
    project.CHMSetting.Compiler = "native";
    project.SaveToIni(fileName);
    const QByteArray written = readBytes(fileName); // UTF-16 after its byte-order mark
    const QString text
        = QString::fromUtf16(reinterpret_cast<const char16_t*>(written.constData() + 2), written.size() / 2 - 1);
    // The key must fall after the [CHMSetting] header and before the next section header.
    const qsizetype section = text.indexOf("[CHMSetting]");
    const qsizetype key = text.indexOf("\r\nCompiler=native\r\n");
    ASSERT_GE(section, 0);
    EXPECT_GT(key, section);
    EXPECT_LT(key, text.indexOf("\r\n[", section + 1));

    TQrx reread;
    reread.ReadFromIni(fileName);
    EXPECT_EQ(reread.CHMSetting.Compiler, "native");
}

TEST(ProjectFileFormat, RootFolderIsStoredRelativeToTheProjectFile)
{
    struct Case {
        const char* root;
        const char* stored;
    };
    // A root equal to the project's folder is stored empty; others are stored relative, with
    // backslashes and a trailing backslash, including one that climbs out with two dots.
    const Case cases[] = {
        {"/", ""},
        {"/html/", "html\\"},
        {"/html/en/", "html\\en\\"},
        {"/../elsewhere/", "..\\elsewhere\\"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString base = dir.path() + "/project";
        QDir().mkpath(base);
        TQrx project;
        project.ProjectFilename = base + "/p.qrx";
        // cleanPath resolves the two dots and doubled slashes; the trailing slash is the form
        // RootDir is kept in.
        project.RootDir = QDir::cleanPath(base + c.root) + "/";
        project.SaveToIni(project.ProjectFilename);
        const QByteArray bytes = readBytes(project.ProjectFilename);
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
            bytes.size() / 2 - 1);
        EXPECT_TRUE(text.contains("\r\nRootDir=" + QString::fromLatin1(c.stored) + "\r\n")) << c.root;

        TQrx reread;
        reread.ReadFromIni(project.ProjectFilename);
        // Reading turns the stored relative form back into the same absolute path.
        EXPECT_EQ(reread.RootDir, project.RootDir) << c.root;
    }
}

} // namespace
