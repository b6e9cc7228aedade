// The one page a document is made from: headings with their bookmarks,
// links between pages turned into links to bookmarks, pictures addressed
// from the project folder, each page poured in once.
#include "DocStructure.h"
#include "OutputTestSupport.h"
#include "QtPrinting.h"
#include "TDocCombinedHtml.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace OutputTest;

namespace {

QByteArray page(const QByteArray& body)
{
    // Every page carries the same meta and style, so the combined output can be checked to hold
    // the style once.
    return "<html><head><meta charset=\"utf-8\"><style>p { margin: 0 }</style></head><body>" + body
        + "</body></html>";
}

} // namespace

TEST(CombinedHtml, LinksBecomeBookmarksAndPagesArePouredOnce)
{
    QTemporaryDir dir;
    TQrx project;
    // RootDir ends with a slash; WriteBytes is given paths such as b/b.htm whose folder does not
    // exist yet.
    project.RootDir = dir.path() + '/';
    WriteBytes(dir.filePath("a.htm"),
               page("<a href=\"b/b.htm\">B</a>|<A HREF='b/b.htm#part'>part</A>|<a href=\"#top\">top</a>|"
                    "<a name=\"top\"></a>|<a href=\"http://x.org/b/b.htm\">x</a>|<a href=b/b.htm#gone>gone</a>|"
                    "<a href=\"missing.htm\">m</a>"));
    // b.htm sits one folder down: its picture is named relative to b/ and its link goes back up
    // with ../.
    WriteBytes(dir.filePath("b/b.htm"), page("<a name=\"part\">P</a>|<img src=\"pic.gif\">|<a href=\"../a.htm\">back</a>"));
    WriteBytes(dir.filePath("b/pic.gif"), "GIF89a");
    // Each topic is level, title and address. The page b\\b.htm is written with a backslash yet
    // must match links written as b/b.htm, "Again" repeats a.htm, and the last entry lies outside
    // the project.
    AddTopics(project, project.tnTableOfContents,
              {{1, "Alpha", "a.htm"}, {2, "Beta & co", "b\\b.htm"}, {1, "Again", "a.htm"},
               {1, "Site", "http://x.org/?a=1&b=2", StatusOutside}});
    TContents contents;
    contents.qrx = &project;
    contents.Fill();
    const std::vector<TDocTitle> titles = AssignToTitleList(contents, false, "Addenda");
    ASSERT_EQ(titles.size(), 4u);

    // Front adds the front bookmark, and AddHint appends HintFormat after each link into another
    // page, with [title no.] replaced by the target's number.
    TDocCombinedHtml combined(contents, titles);
    combined.Front = true;
    combined.AddHint = true;
    combined.HintFormat = "See [title no.]";
    const QString html = combined.Make();
    // Traced: b/b.htm becomes #Bookmark1, and its #part becomes #Bookmark1_part. #top stays inside
    // the page as #Bookmark0_top without a hint. #gone names no anchor in b.htm, so it falls back
    // to #Bookmark1. The outside address and missing.htm keep their hrefs, pic.gif becomes
    // b/pic.gif from the project folder, and ../a.htm becomes #Bookmark0 with "(See 1.)".
    const QStringList expected = {
        "<p><a name=\"QuorixFront\"></a>&nbsp;</p>",
        "<p><a name=\"Bookmark0\"></a>1. Alpha</p>",
        "<a href=\"#Bookmark1\">B</a>(See 1.1)|<A HREF=\"#Bookmark1_part\">part</A>(See 1.1)|"
        "<a href=\"#Bookmark0_top\">top</a>|<a name=\"Bookmark0_top\"></a>|<a href=\"http://x.org/b/b.htm\">x</a>|"
        "<a href=\"#Bookmark1\">gone</a>(See 1.1)|<a href=\"missing.htm\">m</a>",
        "<p><a name=\"Bookmark1\"></a>1.1 Beta &amp; co</p>",
        "<a name=\"Bookmark1_part\">P</a>|<img src=\"b/pic.gif\">|<a href=\"#Bookmark0\">back</a>(See 1.)",
        "<p><a name=\"Bookmark2\"></a>2. Again</p>", // its page is already in
        "<p><a name=\"Bookmark3\"></a>3. Site</p>",
        "<p><a href=\"http://x.org/?a=1&amp;b=2\">http://x.org/?a=1&amp;b=2</a></p>",
    };
    // The body starts right after "<body>" and its CRLF, 8 characters; lines are split on CRLF
    // with empty ones dropped.
    const qsizetype body = html.indexOf("<body>\r\n") + 8;
    EXPECT_EQ(html.mid(body, html.indexOf("</body>") - body).split("\r\n", Qt::SkipEmptyParts), expected);
    EXPECT_EQ(html.count("<style>p { margin: 0 }</style>"), 1) << "one copy of a style both pages share";

    // Without numbering the heading loses its "1.1 " and keeps only the escaped title.
    combined.TitleNumber = false;
    combined.Front = false;
    combined.AddHint = false;
    const QString plain = combined.Make();
    EXPECT_FALSE(plain.contains("QuorixFront"));
    EXPECT_TRUE(plain.contains("<p><a name=\"Bookmark1\"></a>Beta &amp; co</p>"));
    EXPECT_FALSE(plain.contains("(See"));
}
