// The single HTML output: headings and the table of contents, links between
// topics turned into links inside the file, and the build that writes it.
#include "OutputTestSupport.h"
#include "ProgramFolder.h"
#include "QtPrinting.h"
#include "QuorixError.h"
#include "TSingleHtmlBuild.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace OutputTest;

namespace {

class SingleHtmlTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every path in the fixture comes from the temporary folder, so an invalid folder would
        // send the writes somewhere else; the test stops here instead.
        ASSERT_TRUE(dir.isValid());
        project.RootDir = root;
        project.Title = QStringLiteral("Guide");
        project.Encoding = QStringLiteral("utf-8");
        // This is the "<Project_Folder>" form with a backslash separator; outputFolder() expects
        // it to resolve to "project_output/SingleHTML/" beside the project folder, so the marker
        // stands for the root path without its trailing slash.
        project.SingleHtmlOutputFolder = QStringLiteral("<Project_Folder>_output\\SingleHTML");
        project.SingleHtmlFilename = QStringLiteral("all.htm");
        // Builds are off showing their result by default, so shown stays empty unless a test turns
        // this on.
        project.ViewCompiledFile = false;
        contents.qrx = &project;
        // The trailing slash matters because the template names are appended by plain string
        // concatenation.
        contents.CDir = dir.filePath("program") + QLatin1Char('/');
        // Each info message is kept in order; the first test shows one entry per page file read,
        // so comparing infos checks which pages were opened.
        contents.FOnInfo = [this](TThcObject*, const QString& info) { infos << info; };
        // The two frames differ only in the bracketed word, "[toc]" in singleb.htm and "[plain]"
        // in singlehtml.htm, so a build's output shows which template it used; the lower-case
        // ($allcontent$) and mixed-case ($Charset$) show that placeholders match regardless of
        // case.
        const QString frame = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                             "charset=($Charset$)\"><title>($PROJECTTITLE$)</title></head>"
                                             "<body>[%1]($allcontent$)</body></html>");
        WriteBytes(contents.CDir + "singleb.htm", frame.arg("toc").toUtf8());
        WriteBytes(contents.CDir + "singlehtml.htm", frame.arg("plain").toUtf8());
    }

    // Topics are added under the table-of-contents root, and Fill has to run afterwards so that
    // the Make* calls see them.
    void fill(const std::vector<Topic>& topics)
    {
        AddTopics(project, project.tnTableOfContents, topics);
        contents.Fill();
    }

    // The body text generated for each topic, one entry per topic (its
    // heading line first), lines joined with "|".
    QStringList topicBlocks()
    {
        const QString html = contents.MakeSingleHtml();
        // Every generated line ends with CRLF, the last one too; splitting with SkipEmptyParts
        // then drops the empty piece after the final break.
        EXPECT_TRUE(html.endsWith("\r\n"));
        QStringList blocks;
        for (const QString& line : html.split("\r\n", Qt::SkipEmptyParts)) {
            // A line starting with a topic anchor opens a new block, and any other line is
            // appended to the last one; the isEmpty() check keeps a first line without an anchor
            // from calling last() on an empty list. For example, "<a name=\"A0\"></a><h1>1.
            // Intro</h1>\r\n<p>A</p>\r\n" gives the one block "<a name=\"A0\"></a><h1>1.
            // Intro</h1>|<p>A</p>".
            if (line.startsWith("<a name=\"A") || blocks.isEmpty())
                blocks << line;
            else
                blocks.last() += "|" + line;
        }
        return blocks;
    }

    TSingleHtmlBuild build()
    {
        // The two callbacks append log lines and error messages to the fixture's lists, so a test
        // can compare the whole sequence; each call makes a new build.
        TSingleHtmlBuild single(
            project, contents, [this](const QString& line) { log << line; },
            [this](const QString& message) { errors << message; });
        // Records the file a build asks to show, so a test can tell whether ViewCompiledFile took
        // effect.
        single.OnShowResult = [this](const QString& file) { shown << file; };
        return single;
    }

    // The trailing slash lets tests append file names directly.
    QString outputFolder() const { return dir.filePath("project_output/SingleHTML/"); }
    // The written file's text, without the byte-order mark of UTF-8.
    static QString readOutput(const QString& file)
    {
        QString text = QString::fromUtf8(ReadBytes(file));
        // The written file may begin with a byte-order mark; removing it lets the tests compare
        // with startsWith and exact equality.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }

    // dir has to be declared before root, because members are initialised in declaration order and
    // root's initialiser calls dir.filePath.
    QTemporaryDir dir;
    QString root = dir.filePath("project") + QLatin1Char('/');
    TQrx project;
    // contents holds a pointer to project (set in SetUp), so both live exactly as long as the
    // fixture.
    TContents contents;
    QStringList infos;
    QStringList log;
    QStringList errors;
    QStringList shown;
};

TEST_F(SingleHtmlTest, NumbersHeadingsByLevelAndListsThemInTheTableOfContents)
{
    WritePage(root, "a.htm", "A");
    // Only the first two topics have a page; the StatusNoLink topics give a heading line with no
    // body. Numbers nest by level, so the level-2 topic under "1." becomes "1.1", and the level-1
    // topic after the nested ones goes on as "2.".
    fill({{1, "Intro", "a.htm"},
          {2, "Setup & <tools>", "a.htm"},
          {3, "Deep", "", StatusNoLink},
          {4, "4", "", StatusNoLink},
          {5, "5", "", StatusNoLink},
          {6, "6", "", StatusNoLink},
          {7, "Seven", "", StatusNoLink},
          {1, "Next", "", StatusNoLink}});

    const QStringList blocks = topicBlocks();
    ASSERT_EQ(blocks.size(), 8);
    EXPECT_EQ(blocks[0], "<a name=\"A0\"></a><h1>1. Intro</h1>|<p>A</p>");
    // Titles are text, not markup.
    EXPECT_EQ(blocks[1], "<a name=\"A1\"></a><h2>1.1 Setup &amp; &lt;tools&gt;</h2>|<p>A</p>");
    EXPECT_EQ(blocks[2], "<a name=\"A2\"></a><h3>1.1.1 Deep</h3>");
    // HTML stops at h6.
    EXPECT_EQ(blocks[6], "<a name=\"A6\"></a><h6>1.1.1.1.1.1.1 Seven</h6>");
    EXPECT_EQ(blocks[7], "<a name=\"A7\"></a><h1>2. Next</h1>");
    // One info for each page read, in topic order; the topics without a page report nothing.
    EXPECT_EQ(infos, (QStringList{"a.htm", "a.htm"}));

    // In the table of contents each level below the first adds four &nbsp;: level 2 gets four and
    // level 3 gets eight. Each entry links to the A-numbered anchor of its body block.
    const QString toc = contents.MakeSingleHtmlTOC();
    EXPECT_TRUE(toc.startsWith("<div class=\"toc\"><a name=\"toc\"></a>\r\n1. <a href=\"#A0\">Intro</a><BR>\r\n"
                               "&nbsp;&nbsp;&nbsp;&nbsp;1.1 <a href=\"#A1\">Setup &amp; &lt;tools&gt;</a><BR>\r\n"
                               "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;1.1.1 <a href=\"#A2\">Deep</a><BR>\r\n"))
        << toc.toStdString();
    // The closing div follows the last entry's line break directly.
    EXPECT_TRUE(toc.endsWith("2. <a href=\"#A7\">Next</a><BR>\r\n</div>"));
}

TEST_F(SingleHtmlTest, TurnsLinksToTopicsIntoLinksInsideTheFile)
{
    // intro.htm defines the anchor "setup"; other.htm exists but is in no topic, so links to it
    // must stay as they are.
    WriteBytes(root + "intro.htm", "<html><body><a name=\"setup\"></a>Intro</body></html>");
    WriteBytes(root + "other.htm", "<html><body>not in the contents</body></html>");
    WriteBytes(root + "pic.gif", "GIF89a");
    // The same picture also lies under guide, so the relative src in guide/b.htm points at a real
    // file.
    WriteBytes(root + "guide/pic.gif", "GIF89a");
    // a.htm links to intro.htm in three spellings, with and without an anchor, and also links to a
    // page outside the contents.
    WriteBytes(root + "a.htm", "<html><head><style>p{}</style></head><body>"
                               "<a href=\"intro.htm#setup\">1</a> <a href=\"intro.htm\">2</a> "
                               "<a href=\"INTRO.HTM\">3</a> <a href=\"other.htm\">4</a> <img src=\"pic.gif\">"
                               "</body></html>");
    WriteBytes(root + "guide/b.htm", "<html><body><a href=\"../intro.htm\">1</a> "
                                     "<a href='../intro.htm#setup'>2</a> <img src=\"pic.gif\"> "
                                     "<a href=\"../other.htm\">3</a></body></html>");
    // The fourth topic stores its path with a backslash, the project's own separator.
    fill({{1, "A", "a.htm"}, {1, "Intro", "intro.htm"}, {1, "Intro again", "intro.htm"}, {1, "B", "guide\\b.htm"}});
    contents.PrepareCopyFile();

    const QStringList blocks = topicBlocks();
    ASSERT_EQ(blocks.size(), 4);
    // Two topics share intro.htm: links go to the first of them.
    EXPECT_EQ(blocks[0], "<a name=\"A0\"></a><h1>1. A</h1>|<style>p{}</style>|<a href=\"#setup\">1</a> "
                         "<a href=\"#A1\">2</a> <a href=\"#A1\">3</a> <a href=\"other.htm\">4</a> "
                         "<img src=\"pic.gif\">");
    // A page in a sub-folder is addressed from the project folder first.
    EXPECT_EQ(blocks[3], "<a name=\"A3\"></a><h1>4. B</h1>|<a href=\"#A1\">1</a> <a href='#setup'>2</a> "
                         "<img src=\"guide/pic.gif\"> <a href=\"other.htm\">3</a>");
    // Text without references, and a project without pages to point at.
    EXPECT_EQ(contents.ChangeLinkForSingleHtml("plain intro.htm text"), "plain intro.htm text");
    // An href using the backslash form of a topic path is matched as well and becomes the anchor
    // of the fourth topic, A3.
    EXPECT_EQ(contents.ChangeLinkForSingleHtml("<a href=\"guide\\b.htm\">"), "<a href=\"#A3\">");
}

TEST_F(SingleHtmlTest, WritesUnsavedTopicsWordPagesAndTopLinks)
{
    project.DefaultTemplate = true;
    WriteBytes(contents.CDir + "new.htm", "<html><body><p>new</p></body></html>");
    WriteBytes(root + "intro.htm", "<html><body>Intro</body></html>");
    WriteBytes(root + "word.htm", "<html><head><meta name=ProgId content=Word.Document>"
                                  "<style>a{background:url(intro.htm)}</style></head>"
                                  "<body><a href=\"intro.htm\">x</a></body></html>");
    // Five kinds of topic: a page, an unsaved topic, a heading without a link, a page file that
    // does not exist, and a page that its ProgId meta marks as saved by Word. The missing page
    // gives only its heading line.
    fill({{1, "Intro", "intro.htm"},
          {1, "New", "", StatusUnsaved},
          {1, "Heading", "", StatusNoLink},
          {1, "Missing", "missing.htm"},
          {1, "Word", "word.htm"}});
    // The TOP link is added after the body of each topic that has a page, and only when there is a
    // table of contents.
    const QString top = "<p align=\"right\" class=\"back\">[<a href=\"#toc\">TOP</a>]</p>";

    // The same filled contents are generated twice with the flag flipped in between, so
    // MakeSingleHtml reads SingleHtmlHasToc each time it runs.
    for (const bool withToc : {false, true}) {
        SCOPED_TRACE(withToc);
        project.SingleHtmlHasToc = withToc;
        const QString after = withToc ? "|" + top : QString();
        const QStringList blocks = topicBlocks();
        ASSERT_EQ(blocks.size(), 5);
        EXPECT_EQ(blocks[0], "<a name=\"A0\"></a><h1>1. Intro</h1>|Intro" + after);
        // The unsaved topic's body is the fixed text "New Topic." with no TOP link, whatever the
        // flag.
        EXPECT_EQ(blocks[1], "<a name=\"A1\"></a><h1>2. New</h1>|New Topic.");
        EXPECT_EQ(blocks[2], "<a name=\"A2\"></a><h1>3. Heading</h1>");
        EXPECT_EQ(blocks[3], "<a name=\"A3\"></a><h1>4. Missing</h1>");
        // A Word page's styles stand on their own line, untouched.
        EXPECT_EQ(blocks[4], "<a name=\"A4\"></a><h1>5. Word</h1>|<style>a{background:url(intro.htm)}</style>|"
                             "<a href=\"#A0\">x</a>" + after);
    }
}

TEST_F(SingleHtmlTest, BuildsTheFileWithItsPicturesBesideIt)
{
    // A picture in a sub-folder, a page that uses it and holds placeholder text, and a leftover
    // file in the output folder that the build is expected to remove.
    WriteBytes(root + "images/p.png", "PNG");
    WriteBytes(root + "a.htm", "<html><body><h2>($CHARSET$)</h2><img src=\"images/p.png\">"
                               "<a href=\"b.htm\">b</a></body></html>");
    WriteBytes(root + "b.htm", "<html><body>B</body></html>");
    WriteBytes(outputFolder() + "old/stale.htm", "from an earlier build");
    // A title with & and < checks that it is escaped when it replaces ($PROJECTTITLE$).
    project.Title = QStringLiteral("R&D <guide>");
    project.SingleHtmlHasToc = true;
    project.ViewCompiledFile = true;
    fill({{1, "A", "a.htm"}, {2, "B", "b.htm"}});

    TSingleHtmlBuild single = build();
    // Run returns true on success and reports problems through the error callback.
    ASSERT_TRUE(single.Run());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    const QString file = outputFolder() + "all.htm";
    EXPECT_EQ(single.OutputFile, file);
    EXPECT_EQ(shown, QStringList{file});
    // The empty strings are blank lines written before the first step and before the file name.
    EXPECT_EQ(log, (QStringList{"", "Creating SingleHTML file...", "Preparing files...", "Creating page...",
                                "Output files...", "", "Filename: " + file}));

    const QString html = readOutput(file);
    // The charset comes from project.Encoding, and "[toc]" shows that singleb.htm was chosen
    // because SingleHtmlHasToc is set.
    EXPECT_TRUE(html.startsWith("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                                "<title>R&amp;D &lt;guide&gt;</title></head><body>[toc]<div class=\"toc\">"))
        << html.toStdString();
    // A placeholder written in a page is the author's text.
    EXPECT_TRUE(html.contains("<h2>($CHARSET$)</h2><img src=\"images/p.png\"><a href=\"#A1\">b</a>"));
    EXPECT_TRUE(html.endsWith("</body></html>"));
    // Pictures are copied; the topic pages are in the file; the folder was emptied.
    EXPECT_EQ(ReadBytes(outputFolder() + "images/p.png"), "PNG");
    EXPECT_FALSE(QFileInfo::exists(outputFolder() + "a.htm"));
    EXPECT_FALSE(QFileInfo::exists(outputFolder() + "old"));

    // Without a table of contents: the other frame, no TOP links.
    project.SingleHtmlHasToc = false;
    // A second build writes into the same folder, the one the first build filled.
    project.ViewCompiledFile = false;
    shown.clear();
    ASSERT_TRUE(build().Run());
    const QString plain = readOutput(file);
    EXPECT_TRUE(plain.contains("<body>[plain]<a name=\"A0\"></a><h1>1. A</h1>"));
    EXPECT_FALSE(plain.contains("TOP"));
    EXPECT_TRUE(shown.isEmpty());
}

// The contents are written straight into the file: a template that names
// them twice, or a title holding the character that stands in for them
// meanwhile, still gets every placeholder filled once, as written.
TEST_F(SingleHtmlTest, FillsEachPlaceholderOfTheTemplateOnce)
{
    WritePage(root, "a.htm", "A ($PROJECTTITLE$)");
    fill({{1, "A", "a.htm"}});
    // The content is generated once and every build must embed exactly this text; it contains the
    // literal "($PROJECTTITLE$)" from a.htm, which must stay unfilled.
    const QString content = contents.MakeSingleHtml();
    // The second and third cases put this character into the title or the template, and the
    // expected output keeps it exactly where it was written.
    const QString mark(1, QChar(0xFDD0));
    const struct {
        QString frame;
        QString title;
        QString expected;
    } cases[] = {
        {"<b>($PROJECTTITLE$)</b>[($ALLCONTENT$)][($allcontent$)]", "T", "<b>T</b>[" + content + "][" + content + "]"},
        {"<b>($PROJECTTITLE$)</b>[($ALLCONTENT$)]", "T" + mark, "<b>T" + mark + "</b>[" + content + "]"},
        {"<b>" + mark + "</b>[($ALLCONTENT$)]($CHARSET$)", "T", "<b>" + mark + "</b>[" + content + "]utf-8"},
    };
    // Each case rewrites singlehtml.htm, the frame used while SingleHtmlHasToc is off. The first
    // case checks that both spellings of the content placeholder are filled, and the third that
    // ($CHARSET$) becomes "utf-8".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.toStdString());
        WriteBytes(contents.CDir + "singlehtml.htm", c.frame.toUtf8());
        project.Title = c.title;
        ASSERT_TRUE(build().Run());
        EXPECT_EQ(readOutput(outputFolder() + "all.htm"), c.expected);
    }
}

TEST_F(SingleHtmlTest, ReportsWhatKeepsItFromWriting)
{
    WritePage(root, "a.htm", "A");

    // An empty table of contents.
    ASSERT_FALSE(build().Run());
    EXPECT_EQ(errors, QStringList{"Cannot create single html! Because there is no any item in Table of Contents."});
    EXPECT_TRUE(log.isEmpty());

    // A missing template or one without a place for the content.
    fill({{1, "A", "a.htm"}});
    // A null QByteArray stands for no template at all; the template is removed first, so each case
    // starts from its absence.
    for (const QByteArray& frame : {QByteArray(), QByteArray("<html><body></body></html>")}) {
        errors.clear();
        QFile::remove(contents.CDir + "singlehtml.htm");
        if (!frame.isEmpty())
            WriteBytes(contents.CDir + "singlehtml.htm", frame);
        EXPECT_FALSE(build().Run());
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(contents.CDir + "singlehtml.htm")) << errors[0].toStdString();
        // The output folder is not even created when the template cannot be used.
        EXPECT_FALSE(QFileInfo::exists(outputFolder()));
    }
}

TEST_F(SingleHtmlTest, RefusesOutputFoldersThatHoldTheAuthorsFiles)
{
    WritePage(root, "a.htm", "A");
    WritePage(root, "guide/b.htm", "B");
    WriteBytes(root + "pictures/p.png", "PNG");
    // a.htm is rewritten after WritePage so that it refers to the picture the output folder checks
    // must protect.
    WriteBytes(root + "a.htm", "<html><body><img src=\"pictures/p.png\"></body></html>");
    fill({{1, "A", "a.htm"}, {1, "B", "guide\\b.htm"}});
    QDir().mkpath(dir.filePath("linked"));
    // chopped(1) drops the trailing slash, so the link points at the project folder itself.
    QFile::link(root.chopped(1), dir.filePath("linked/project"));

    // Each of these folders holds the project's pages or pictures, or a large part of the disk.
    const QString folders[] = {
        "",                           // the project folder itself
        "<Project_Folder>",           //
        "..",                         // the folder holding it
        dir.filePath("linked/project"), // the project folder by another name
        "/",
        QDir::homePath(),
        "guide",                      // pages of the project
        "pictures",                   // a picture the pages use
        "C:\\SingleHTML",             // the old Windows default
    };
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        project.SingleHtmlOutputFolder = folder;
        // The build throws EQuorixError before touching anything; the checks after it confirm that
        // the author's files are still there.
        EXPECT_THROW(build().Run(), EQuorixError);
        EXPECT_TRUE(QFileInfo::exists(root + "guide/b.htm"));
        EXPECT_TRUE(QFileInfo::exists(root + "pictures/p.png"));
    }

    // A folder of its own inside the project is fine.
    project.SingleHtmlOutputFolder = "out";
    // A dedicated folder inside the project is accepted, and the picture is copied there under the
    // same relative path.
    EXPECT_TRUE(build().Run());
    EXPECT_TRUE(QFileInfo::exists(root + "out/all.htm"));
    EXPECT_EQ(ReadBytes(root + "out/pictures/p.png"), "PNG");

    // An empty file name, one that climbs out of the folder, and one that names a sub-folder with
    // a backslash are each refused with an exception.
    for (const QString& name : {QString(), QStringLiteral("../all.htm"), QStringLiteral("sub\\all.htm")}) {
        project.SingleHtmlFilename = name;
        EXPECT_THROW(build().Run(), EQuorixError);
    }
}

TEST(SingleHtmlTemplates, ShippedTemplatesCarryThePlaceholdersAndAPrintStyle)
{
    // Reads the templates from the real program data folder, not the fixture's, and looks for the
    // upper-case placeholders and a print media rule.
    for (const char* name : {"singleb.htm", "singlehtml.htm"}) {
        SCOPED_TRACE(name);
        const QString text = QString::fromUtf8(ReadBytes(ProgramDataFolder() + "/" + name));
        for (const char* marker : {"($ALLCONTENT$)", "($PROJECTTITLE$)", "($CHARSET$)", "@media print"})
            EXPECT_TRUE(text.contains(marker)) << marker;
    }
}

} // namespace
