// Distilling the pages of an imported help file: boilerplate most pages
// share goes and the content stays as written, pages addressed through
// several anchors are split into pages of their own, links are kept inside
// the folder, and pages keep their encodings.
#include "ImportTestFiles.h"
#include "NativePaths.h"
#include "PageFiles.h"
#include "PageParts.h"
#include "Paths.h"
#include "TCHMDistill.h"
#include "TChmTopicFile.h"

#include <QDir>
#include <QRandomGenerator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace ImportTest;

QString Text(const QString& file)
{
    // Reads the file through the shared test helper's ReadTextFile and returns it as text.
    return ReadTextFile(file);
}

// Every element that is opened is closed, in order (void elements aside).
bool Balanced(const QString& html, QString* problem = nullptr)
{
    // Void elements and tags ending "/>" never open anything, so they are skipped.
    static const QStringList Void = {"br", "img", "hr", "meta", "link", "input", "col", "area", "base", "param", "wbr"};
    // A tag must start with a letter or digit after "<" or "</", so comments and doctype lines are
    // not counted.
    static const QRegularExpression Tag(QStringLiteral("<(/?)([A-Za-z0-9]+)[^>]*>"));
    QStringList open;
    for (auto it = Tag.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        const QString name = match.captured(2).toLower();
        if (Void.contains(name) || match.captured(0).endsWith(QLatin1String("/>")))
            continue;
        // An opening tag is pushed; a closing tag must match the innermost open name, or the check
        // fails at once. For example, "<p><b></p>" reports "</p> closes <b>".
        if (match.captured(1).isEmpty()) {
            open << name;
        } else if (open.isEmpty() || open.last() != name) {
            if (problem)
                *problem = QStringLiteral("</%1> closes <%2>").arg(name, open.isEmpty() ? QString() : open.last());
            return false;
        } else {
            open.removeLast();
        }
    }
    // Tags left open at the end fail the check, and the innermost one is named.
    if (problem && !open.isEmpty())
        *problem = QStringLiteral("<%1> never closes").arg(open.last());
    return open.isEmpty();
}

// Adds a contents entry whose Index is its position in the list, counted after Add. An empty URL
// marks it as a heading with no page.
TTitleList& AddEntry(TCHMDistill& distill, const QString& topic, const QString& url, int level = 0)
{
    TTitleList& entry = distill.List.Add();
    entry.Topic = topic;
    entry.Url = url;
    entry.Level = level;
    entry.Index = distill.List.Count() - 1;
    entry.Status = url.isEmpty() ? TTitleList::StatusNoPage : TTitleList::StatusPage;
    return entry;
}

// One distinct title per page; the page's title element and its h1 both use it.
const char* const Titles[] = {"Installing the tool", "Configuring accounts", "Printing reports", "Backing up data",
                              "Restoring a backup", "Keyboard shortcuts", "Working offline", "Sharing folders",
                              "Upgrading licences", "Getting support"};

// Each paragraph's numbers depend on page and paragraph, so no two paragraphs share text. For
// example, page 3, paragraph 2 gives 23 apples and 45 pears. The entity and bold tag check that
// inline markup survives.
QString Unique(int page, int paragraph)
{
    return QStringLiteral("Paragraph %1 of topic %2 tells the reader something found nowhere else: %3 apples, "
                          "%4 pears &amp; a <b>bold</b> claim.")
        .arg(paragraph)
        .arg(page)
        .arg(page * 7 + paragraph)
        .arg(page * 13 + paragraph * 3);
}

// Ten pages made from one template: a navigation bar, the title as a
// heading, two paragraphs of their own (the third page's first one in a
// table), a line on eight pages, "Page n of 10" and a copyright.
class BoilerplateTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + "/help/";
        for (int n = 1; n <= 10; ++n) {
            // Previous and next are clamped to the range 1 to 10, so page 1 links back to itself
            // and page 10 forward to itself. The bar is still nearly the same on every page.
            QString body = QStringLiteral("\n<div class=\"nav\"><a href=\"page1.htm\">Home</a> | <a href=\"page%1.htm\">"
                                          "Previous</a> | <a href=\"page%2.htm\">Next</a> <img src=\"images/next.gif\"></div>\n")
                               .arg(std::max(1, n - 1))
                               .arg(std::min(10, n + 1));
            body += QStringLiteral("<h1>%1</h1>\n").arg(QString::fromLatin1(Titles[n - 1]));
            // Page 3's first paragraph sits in a table cell, to check that a table around unique
            // content is kept whole.
            if (n == 3)
                body += QStringLiteral("<table border=\"1\"><tr><td><p>%1</p></td></tr></table>\n").arg(Unique(n, 1));
            else
                body += QStringLiteral("<p>%1</p>\n").arg(Unique(n, 1));
            body += QStringLiteral("<p>%1</p>\n").arg(Unique(n, 2));
            // This line appears on pages 1 to 8 only, eight of the ten.
            if (n <= 8)
                body += QStringLiteral("<p>Printed copies are not kept up to date.</p>\n");
            body += QStringLiteral("<p>Page %1 of 10</p>\n").arg(n);
            body += QStringLiteral("<p class=\"copy\">Copyright &copy; 2005 Example Corp. All rights reserved.</p>\n");
            Write(root + QStringLiteral("page%1.htm").arg(n),
                  QStringLiteral("<html><head><title>%1</title></head><body>%2</body></html>")
                      .arg(QString::fromLatin1(Titles[n - 1]), body)
                      .toUtf8());
            // One contents entry per page, in page order at level 0.
            AddEntry(distill, QString::fromLatin1(Titles[n - 1]), QStringLiteral("page%1.htm").arg(n));
        }
        distill.rootFolder = root;
    }

    QTemporaryDir dir;
    QString root;
    TCHMDistill distill;
};

TEST_F(BoilerplateTest, KeepsWhatIsUniqueAndDropsWhatPagesShare)
{
    QStringList progress;
    // Collects every progress message, so the test can check the first stage and that page
    // distilling was reported.
    distill.FOnChange = [&](const QString& info, int) { progress << info; };
    distill.Execute2();
    EXPECT_TRUE(distill.Failed().isEmpty()) << distill.Failed().join('\n').toStdString();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        const QString page = Text(root + QStringLiteral("page%1.htm").arg(n));
        const QString body = GetBody(page);
        EXPECT_TRUE(body.contains(Unique(n, 1))) << body.toStdString();
        EXPECT_TRUE(body.contains(QStringLiteral("<p>%1</p>").arg(Unique(n, 2)))) << body.toStdString();
        if (n == 3) {
            EXPECT_TRUE(body.contains(QStringLiteral("<table border=\"1\"><tr><td><p>%1</p></td></tr></table>").arg(Unique(n, 1))));
        }
        // A line on only eight of ten pages is not shared by enough of them.
        EXPECT_EQ(body.contains(QLatin1String("Printed copies")), n <= 8);
        for (const char* gone : {"Home", "Previous", "Next", "next.gif", "Page ", "Copyright", "&copy;"})
            EXPECT_FALSE(body.contains(QLatin1String(gone))) << gone << "\n" << body.toStdString();
        // The h1 repeating the entry title goes, while the title element in the head stays.
        EXPECT_FALSE(body.contains(QString::fromLatin1(Titles[n - 1]))) << body.toStdString();
        EXPECT_EQ(GetTitle(page), QString::fromLatin1(Titles[n - 1]));
        QString problem;
        EXPECT_TRUE(Balanced(body, &problem)) << problem.toStdString() << "\n" << body.toStdString();
        // Flat level-0 entries are numbered "1." to "10." in list order.
        EXPECT_EQ(distill.List.Item(n - 1).ChapterNumber, QStringLiteral("%1.").arg(n));
    }
    // The first page's heading matched its entry, and that heading was recorded as Title3.
    EXPECT_TRUE(distill.TopicList.Item(0).TitleFound);
    EXPECT_EQ(distill.TopicList.Item(0).Title3, QString::fromLatin1(Titles[0]));
    EXPECT_EQ(progress.first(), QStringLiteral("Analyzing..."));
    EXPECT_TRUE(progress.contains(QStringLiteral("Distilling pages...")));
    // Nothing outside the contents was linked: no heading for such pages.
    EXPECT_EQ(distill.List.Count(), 10);
}

TEST_F(BoilerplateTest, APageThatIsAllBoilerplateBecomesAnEmptyPageWithItsTitle)
{
    // Three pages with the same two paragraphs (two of three are enough).
    distill.List.Clear();
    for (int n = 1; n <= 3; ++n) {
        Write(root + QStringLiteral("same%1.htm").arg(n),
              QStringLiteral("<html><head><title>Same %1</title></head><body><p>Shared words on every page</p>\n"
                             "<div>A closing line everywhere</div></body></html>")
                  .arg(n)
                  .toUtf8());
        AddEntry(distill, QStringLiteral("Same %1").arg(n), QStringLiteral("same%1.htm").arg(n));
    }
    // No body tag at all.
    Write(root + "bare.htm", "<p>Shared words on every page</p><div>A closing line everywhere</div>");
    AddEntry(distill, "Bare", "bare.htm");
    distill.Execute2();
    for (int n = 1; n <= 3; ++n) {
        const QString page = Text(root + QStringLiteral("same%1.htm").arg(n));
        EXPECT_EQ(GetTitle(page), QStringLiteral("Same %1").arg(n));
        EXPECT_FALSE(page.contains("Shared words")) << page.toStdString();
        EXPECT_FALSE(page.contains("closing line")) << page.toStdString();
    }
    const QString bare = Text(root + "bare.htm");
    EXPECT_FALSE(bare.contains("Shared words")) << bare.toStdString();
    EXPECT_EQ(GetTitle(bare), QStringLiteral("Bare"));
}

TEST(DistillerTest, TheLargestBlockIsTheBody)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/p.htm";
    struct Case {
        int sibling;
        bool parent;
    } const cases[] = {{5, false}, {20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sibling);
        const QString first(150, u'x');
        const QString second(c.sibling, u'y');
        Write(file, QStringLiteral("<body><div id=\"p\"><div id=\"a\">%1</div><div id=\"b\">%2</div></div></body>")
                        .arg(first, second)
                        .toUtf8());
        // A page made on its own, with an empty second argument and no third.
        TChmTopicFile page(file, QString(), nullptr);
        const QString body = page.Distiller();
        if (c.parent)
            EXPECT_EQ(body, QStringLiteral("<div id=\"p\"><div id=\"a\">%1</div><div id=\"b\">%2</div></div>").arg(first, second));
        else
            EXPECT_EQ(body, QStringLiteral("<div id=\"a\">%1</div>").arg(first));
    }
}

TEST(DistillerTest, PicturesCountUnlessTheyAreButtonsAndRootIsNeverClosed)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/p.htm";
    // 60 characters and a picture make 210, more than the 100 needed.
    const QString text(60, u'z');
    // The stray "</root>" must not end the block early, so div a is still found whole.
    Write(file, QStringLiteral("<body><div id=\"a\">%1<img src=\"diagram.png\"></div></root><div id=\"b\">tail</div></body>")
                    .arg(text)
                    .toUtf8());
    TChmTopicFile page(file, QString(), nullptr);
    EXPECT_EQ(page.Distiller(), QStringLiteral("<div id=\"a\">%1<img src=\"diagram.png\"></div>").arg(text));
    // Only the picture's file name differs from the first page; a name like a button's keeps the
    // picture from counting.
    Write(file, QStringLiteral("<body><div id=\"a\">%1<img src=\"btn_next.gif\"></div><div id=\"b\">tail</div></body>")
                    .arg(text)
                    .toUtf8());
    TChmTopicFile button(file, QString(), nullptr);
    // Nothing is large enough: all of the body remains, with the stray end tag.
    EXPECT_EQ(button.Distiller(), QStringLiteral("<div id=\"a\">%1<img src=\"btn_next.gif\"></div><div id=\"b\">tail</div>").arg(text));
}

TEST(BookmarksTest, SortExchangesSoEqualPositionsKeepTheirOrderOfExchange)
{
    TBookmarks bookmarks;
    // b and c tie at position 3; the expected "dcba" puts c, the later added, before b.
    const std::pair<const char*, int> items[] = {{"a", 5}, {"b", 3}, {"c", 3}, {"d", 1}};
    for (const auto& [name, position] : items)
        bookmarks.Add(QString::fromLatin1(name), QString()).Position = position;
    bookmarks.Sort();
    QString order;
    for (int k = 0; k < bookmarks.Count(); ++k)
        order += bookmarks.Item(k).Name;
    EXPECT_EQ(order, QStringLiteral("dcba"));
    // The lookup ignores a leading "#" and letter case, so "#C" finds c at index 1. An unknown
    // name gives -1.
    EXPECT_EQ(bookmarks.GetItemIdByName("#C"), 1);
    EXPECT_EQ(bookmarks.GetItemIdByName("e"), -1);
}

TEST(HeadingTest, MatchesTheTitleOrMostOfIt)
{
    // Compared without regard to case, "Setup" matches "SETUP".
    EXPECT_TRUE(TChmTopicFile::HeadingMatches("Setup", "SETUP"));
    // A heading that only adds a short tail still matches. When the tail is longer, as in "Setting
    // up the printer", it does not.
    EXPECT_TRUE(TChmTopicFile::HeadingMatches("Setting up", "Setting up now"));
    EXPECT_FALSE(TChmTopicFile::HeadingMatches("Setup", "Setting up the printer"));
    EXPECT_FALSE(TChmTopicFile::HeadingMatches("Setting up", "Setting up the printer"));
    EXPECT_FALSE(TChmTopicFile::HeadingMatches("Installing", "Configuring"));
}

// A page addressed through two anchors, one inside a table; another page
// links to the second; a page of the name a part would take is there
// already, and a file outside the folder is linked in three ways.
class SplitTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + "/help/";
        // outside.htm sits beside the help folder, not in it; distilling must neither write it nor
        // pull it in.
        outside = dir.path() + "/outside.htm";
        Write(outside, "<html><body><p>Not part of the help</p></body></html>");
        // This takes the name the second split part would first get, so that part has to pick
        // another name.
        Write(root + "guide_1.htm", "<html><body><p>An older page of the same name</p></body></html>");
        // The install anchor sits in an h2, and the config anchor in a table cell. Text before the
        // first anchor belongs to neither part.
        Write(root + "guide.htm",
              "<html><head><title>Guide</title></head><body>\n"
              "<p>The guide opens with words about the whole product and how the parts fit together.</p>\n"
              "<h2><a name=\"install\"></a>Installing</h2>\n"
              "<p>Run the installer and accept the licence, then restart the computer once it is done.</p>\n"
              "<table border=\"1\"><tr><td><a name=\"config\"></a>Configuration</td></tr>\n"
              "<tr><td><p>Open the settings file and name the server, the port and the user to connect as.</p></td></tr></table>\n"
              "<p>Settings are read again on the next start of the program, never while it runs.</p>\n"
              "</body></html>");
        // UTF-8 with a byte-order mark and no charset declaration.
        Write(root + "other.htm",
              QByteArray("\xEF\xBB\xBF") +
                  QStringLiteral("<html><head><title>Overview</title></head><body>\n"
                                 "<p>Größe matters: see <a href=\"guide.htm#config\">the settings</a> and "
                                 "<a href=\"guide.htm#install\">installing</a>.</p>\n"
                                 "<p><a href=\"../outside.htm\">one</a> <a href=\"/../outside.htm\">two</a> "
                                 "<a href=\"\\..\\outside.htm\">three</a> <a href=\"link.htm\">four</a></p>\n"
                                 "</body></html>")
                      .toUtf8());
        // link.htm is a symbolic link to the file outside the folder.
        ASSERT_TRUE(QFile::link(outside, root + "link.htm"));
        AddEntry(distill, "Overview", "other.htm");
        AddEntry(distill, "Installation", "guide.htm#install");
        // Configuration sits one level below Installation.
        AddEntry(distill, "Configuration", "guide.htm#config", 1);
        AddEntry(distill, "Outside", "link.htm");
        distill.rootFolder = root;
    }

    QTemporaryDir dir;
    QString root;
    QString outside;
    TCHMDistill distill;
};

TEST_F(SplitTest, WritesOnePagePerAnchorAndLinksToIt)
{
    // Snapshots of the existing guide_1.htm and the outside file, to show that neither is written.
    const QByteArray before = Read(root + "guide_1.htm");
    const QByteArray outsideBefore = Read(outside);
    distill.Execute2();

    // The install part is named guide_0.htm. guide_1.htm is taken, so the config part becomes
    // guide_1_2.htm.
    EXPECT_EQ(distill.List.Item(1).Url, QStringLiteral("guide_0.htm"));
    EXPECT_EQ(distill.List.Item(2).Url, QStringLiteral("guide_1_2.htm"));
    EXPECT_EQ(Read(root + "guide_1.htm"), before);
    EXPECT_EQ(Read(outside), outsideBefore);

    // Each part runs from its anchor to the next anchor or to the page's end. The config part
    // therefore also holds the paragraph after the table.
    const QString install = GetBody(Text(root + "guide_0.htm"));
    const QString config = GetBody(Text(root + "guide_1_2.htm"));
    EXPECT_TRUE(install.contains("Run the installer")) << install.toStdString();
    EXPECT_FALSE(install.contains("settings file")) << install.toStdString();
    EXPECT_FALSE(install.contains("The guide opens")) << install.toStdString();
    EXPECT_TRUE(config.contains("Open the settings file")) << config.toStdString();
    EXPECT_TRUE(config.contains("read again on the next start")) << config.toStdString();
    EXPECT_FALSE(config.contains("Run the installer")) << config.toStdString();
    // The headings went with the anchors; each part keeps the page's head.
    EXPECT_FALSE(install.contains(">Installing<"));
    EXPECT_FALSE(config.contains(">Configuration<"));
    EXPECT_EQ(GetTitle(Text(root + "guide_0.htm")), QStringLiteral("Guide"));
    // Both parts are balanced, although the config anchor cut into a table.
    for (const QString& body : {install, config}) {
        QString problem;
        EXPECT_TRUE(Balanced(body, &problem)) << problem.toStdString() << "\n" << body.toStdString();
    }
    // The whole page stays as it was distilled.
    EXPECT_TRUE(Text(root + "guide.htm").contains("The guide opens"));

    const QByteArray other = Read(root + "other.htm");
    // The UTF-8 byte-order mark is kept and the non-ASCII word survives, so the page is saved in
    // the encoding it was read in.
    EXPECT_TRUE(other.startsWith("\xEF\xBB\xBF"));
    const QString otherText = Text(root + "other.htm");
    EXPECT_TRUE(otherText.contains(QStringLiteral("Größe")));
    // Links to the anchors now point at the split parts.
    EXPECT_TRUE(otherText.contains("href=\"guide_1_2.htm\"")) << otherText.toStdString();
    EXPECT_TRUE(otherText.contains("href=\"guide_0.htm\"")) << otherText.toStdString();
    // The three climbing links are kept inside the folder as "outside.htm".
    EXPECT_EQ(otherText.count("href=\"outside.htm\""), 3) << otherText.toStdString();
    // Nothing beyond the folder, the file behind the link included, is collected as an extra page.
    EXPECT_TRUE(distill.NonTocicFiles.isEmpty());
}

TEST(DecompiledUrlTest, LinksPointIntoTheFolder)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/help/";
    Write(root + "topics/b.htm", "b");
    TCHMDistill distill;
    distill.rootFolder = root;
    distill.chmFile = dir.path() + "/help.chm";
    distill.ProcessTocLink(); // sets the folder up
    struct Case {
        const char* url;
        const char* current; // relative to the folder
        const char* expected;
    } const cases[] = {
        {"ms-its:help.chm::/topics/a.htm", "", "topics/a.htm"},
        {"ms-its:HELP.CHM::/topics/a.htm", "topics/b.htm", "a.htm"},
        {"mk:@MSITStore:C:\\Program Files\\help.chm::/topics/a.htm#x", "topics/b.htm", "a.htm#x"},
        {"ms-its:other.chm::/x.htm", "", ""},
        {"C:\\docs\\x.htm", "", "x.htm"},
        {"../../x.htm", "topics/b.htm", "x.htm"},
        {"../a.htm", "topics/b.htm", "../a.htm"},
        {"/../x.htm", "topics/b.htm", "x.htm"},
        {"\\..\\..\\x.htm#top", "", "x.htm#top"},
        {"/topics/a.htm", "topics/b.htm", "a.htm"},
        {" x.htm ", "", "x.htm"},
        {"/x", "", "/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A link into the same compiled file, its name matched without case, becomes a path
        // relative to the current page: "topics/a.htm" from the folder root, "a.htm" from
        // topics/b.htm. A link into another compiled file gives an empty string. Links that climb
        // above the folder are kept inside it, "../a.htm" from topics is left alone, and spaces
        // are trimmed.
        EXPECT_EQ(distill.ProcessDecompiledUrl(QString::fromUtf8(c.url), root + QString::fromUtf8(c.current)),
                  QString::fromUtf8(c.expected));
    }
    // A screen stylesheet becomes media=all, and its root-relative href becomes relative to the
    // page. The print link is left as it was.
    EXPECT_EQ(distill.ProcessSCR("<link rel=stylesheet media=screen href='/s.css'><link media=\"print\" href=s.css>",
                                 root + "topics/b.htm"),
              QStringLiteral("<link rel=stylesheet media=all href='../s.css'><link media=\"print\" href=s.css>"));
}

TEST(NativePathTest, NormalisesAsThePathRuleDoes)
{
    // A fixed seed makes every run try the same 20,000 paths.
    QRandomGenerator random(2501);
    const QStringList pieces = {"a", "B c", "..", ".", "", "x.htm", "%20", "d%20e", "...", ".a"};
    for (int i = 0; i < 20000; ++i) {
        QString path = "/";
        for (int n = random.bounded(7); n > 0; --n) {
            path += pieces[random.bounded(int(pieces.size()))];
            // Values 0 to 2 add a backslash or a slash; 3 and 4 add nothing, so pieces also run
            // together.
            const int separator = random.bounded(5);
            if (separator < 3)
                path += separator == 0 ? "\\" : "/";
        }
        // The native normaliser must give exactly the same path as NormalizePath for each
        // generated path.
        ASSERT_EQ(NormalizeNativePath(path), NormalizePath(path)) << path.toStdString();
    }
}

TEST(TocLinkTest, WebLinksAndHelpLinksOfTheContents)
{
    QTemporaryDir dir;
    TCHMDistill distill;
    distill.rootFolder = dir.path() + "/";
    distill.chmFile = dir.path() + "/help.chm";
    AddEntry(distill, "Web", "http://example.com/a.htm");
    AddEntry(distill, "Help", "ms-its:help.chm::/topics/a.htm");
    distill.ProcessTocLink();
    // A web address in the contents is marked external rather than read as a page.
    EXPECT_EQ(distill.List.Item(0).Status, TTitleList::StatusExternal);
    // A help-file link in the contents becomes a path inside the folder, with backslashes.
    EXPECT_EQ(distill.List.Item(1).Url, QStringLiteral("topics\\a.htm"));
}

TEST(ChapterNumberTest, NumbersFollowLevels)
{
    struct Case {
        std::vector<int> levels;
        QStringList numbers;
    } const cases[] = {
        {{0, 1, 1, 2, 0}, {"1.", "1.1", "1.2", "1.2.1", "2."}},
        {{1, 0}, {".1", "1."}},
        {{0, 9, 1}, {"1.", "1.", "1.1"}},
    };
    for (const Case& c : cases) {
        TCHMDistill distill;
        for (const int level : c.levels)
            AddEntry(distill, "t", QString(), level);
        distill.GetChapterNumber();
        // Bookmarks are named by list position, so the second entry is always "Bookmark1".
        distill.GetBookmark();
        QStringList numbers;
        for (int k = 0; k < distill.List.Count(); ++k)
            numbers << distill.List.Item(k).ChapterNumber;
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(distill.List.Item(1).Bookmark, QStringLiteral("Bookmark1"));
    }
}

TEST(LinkedPagesTest, PagesOutsideTheContentsAreCollectedHoweverLongTheChain)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    // Only p0 is in the contents. Each page links to the next, and every page also links back to
    // p1.htm#top.
    constexpr int Chain = 3000;
    for (int k = 0; k < Chain; ++k) {
        const QString next = k + 1 < Chain ? QStringLiteral("<a href=\"p%1.htm\">next</a>").arg(k + 1) : QString();
        Write(root + QStringLiteral("p%1.htm").arg(k),
              QStringLiteral("<html><head><title>Page %1</title><link href=\"s.css\" rel=stylesheet></head>"
                             "<body><p>Text of page %1</p>%2<a href=\"p1.htm#top\">top</a></body></html>")
                  .arg(k)
                  .arg(next)
                  .toUtf8());
    }
    Write(root + "s.css", "p { display: none; text-align: justify }");
    TCHMDistill distill;
    distill.rootFolder = root;
    AddEntry(distill, "First", "p0.htm");
    distill.Execute2();
    // All other pages are collected, however long the chain, and each is collected once despite
    // the repeated link to p1.
    EXPECT_EQ(distill.NonTocicFiles.size(), Chain - 1);
    EXPECT_EQ(distill.CSSFiles.size(), 1);
    // The shared stylesheet is counted once, and its hidden rule becomes visible.
    EXPECT_EQ(Read(root + "s.css"), QByteArray("p { display:block; text-align: justify }"));
    ASSERT_EQ(distill.List.Count(), Chain + 1);
    // The collected pages go under one "Addenda" heading with no page, placed after the contents.
    EXPECT_EQ(distill.List.Item(1).Topic, QStringLiteral("Addenda"));
    EXPECT_EQ(distill.List.Item(1).Status, TTitleList::StatusNoPage);
    // In file-name order, each titled by its page.
    EXPECT_EQ(distill.List.Item(2).Url, QStringLiteral("p1.htm"));
    EXPECT_EQ(distill.List.Item(2).Topic, QStringLiteral("Page 1"));
    EXPECT_EQ(distill.List.Item(2).Level, 1);
    EXPECT_EQ(distill.List.Item(2).ChapterNumber, QStringLiteral("2.1"));
}

TEST(LinkedPagesTest, PagesWhoseOnlyChangeIsTheirLinksAreWritten)
{
    // Links are rewritten while they are followed; the page is written only
    // once it is finished, even when distilling changes nothing else.
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    Write(root + "topics/a.htm", "<html><head><title>A</title></head><body><p>What only the first page says, "
                                 "at some length.</p><a href=\"/topics/b.htm\">b</a></body></html>");
    Write(root + "topics/b.htm", "<html><head><title>B</title></head><body><p>What the second page says, and "
                                 "no other.</p><a href=\"/topics/a.htm\">a</a></body></html>");
    // The project run comes first, so the plain Execute run sees pages the first run already
    // rewrote.
    for (const bool project : {true, false}) {
        SCOPED_TRACE(project);
        TCHMDistill distill;
        distill.rootFolder = root;
        AddEntry(distill, "A", "topics/a.htm");
        if (project)
            distill.Execute2();
        else
            distill.Execute();
        const QByteArray b = Read(root + "topics/b.htm");
        // Page b is reached only through a's link; its root-relative link to a is still rewritten
        // and saved.
        EXPECT_FALSE(b.contains("/topics/a.htm")) << b.constData();
        EXPECT_FALSE(Read(root + "topics/a.htm").contains("/topics/b.htm"));
        // The project run makes b's link relative to its own folder, "a.htm".
        if (project)
            EXPECT_TRUE(b.contains("href=\"a.htm\"")) << b.constData();
    }
}

TEST(WordLinksTest, LinksBetweenPagesBecomeBookmarksWithAHint)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    Write(root + "a.htm", "<html><body><p><a name=\"top\"></a>See <a href=\"sub/b.htm#sec\">b</a> and "
                          "<a href=\"#top\">up</a> and <a href=\"http://x.org/\">web</a>.</p></body></html>");
    Write(root + "sub/b.htm", "<html><body><p><a name=\"sec\"></a>Section text</p></body></html>");
    TCHMDistill distill;
    distill.rootFolder = root;
    distill.AddHint = true;
    // "[title no.]" in the hint is replaced by the chapter number of the linked entry.
    distill.HintFormat = "see [title no.]";
    AddEntry(distill, "A", "a.htm");
    AddEntry(distill, "B", "sub/b.htm", 1);
    distill.Execute();
    const QString a = Text(root + "a.htm");
    // Anchors are renamed Bookmark<entry index>_<anchor>, so "top" on entry 0 becomes
    // Bookmark0_top.
    EXPECT_TRUE(a.contains("<a name=\"Bookmark0_top\"></a>")) << a.toStdString();
    // A link to another page's anchor becomes a link to its bookmark, followed by the hint. B, at
    // level 1 under A, is numbered 1.1.
    EXPECT_TRUE(a.contains("<a href=\"#Bookmark1_sec\">b</a>(see 1.1)")) << a.toStdString();
    EXPECT_TRUE(a.contains("<a href=\"#Bookmark0_top\">up</a> and")) << a.toStdString();
    // A web link is left alone and gets no hint.
    EXPECT_TRUE(a.contains("<a href=\"http://x.org/\">web</a>.")) << a.toStdString();
}

TEST(EncodingTest, PagesAreSavedAsTheyWereRead)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    // A declared single-byte page and a page of UTF-8 without any mark.
    Write(root + "w.htm", QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                                     "</head><body><p style=\"display:none\">Caf\xE9</p></body></html>"));
    Write(root + "u.htm", QStringLiteral("<html><body><p style=\"display: none\">Ärger</p></body></html>").toUtf8());
    TCHMDistill distill;
    distill.rootFolder = root;
    AddEntry(distill, "W", "w.htm");
    AddEntry(distill, "U", "u.htm");
    distill.Execute2();
    // The page is still single-byte: the same byte is written back, and only the hidden style has
    // changed to display:block.
    EXPECT_TRUE(Read(root + "w.htm").contains("<p style=\"display:block\">Caf\xE9</p>"));
    // A page of UTF-8 with no mark or declaration is written back as UTF-8, identical apart from
    // the style, whose space before "none" is also gone.
    EXPECT_EQ(Read(root + "u.htm"), QStringLiteral("<html><body><p style=\"display:block\">Ärger</p></body></html>").toUtf8());
}

} // namespace
