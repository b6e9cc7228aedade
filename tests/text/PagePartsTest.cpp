#include "PageParts.h"
#include "TextSearch.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

TEST(GetTitle, TakesTheFirstTitleWithoutLineBreaksAndDecoded)
{
    const TextCase cases[] = {
        {"<TITLE>A&amp;B\r\nC</TITLE>", "A&BC"},
        {"<head><Title> spaced </tItle></head>", " spaced "},
        {"<title>one</title><title>two</title>", "one"},
        {"</title><title>x", ""},                 // out of order
        {"<title>no end", ""},
        {"no title at all", ""},
        {"<title></title>", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(GetTitle(u8(c.input)), u8(c.expected)) << c.input;
}

TEST(SetTitle, ReplacesTheTitleOrInsertsOneAfterEachHead)
{
    const TextCase cases[] = {
        {"<HEAD><TITLE>old</TITLE></HEAD>", "<HEAD><title>A & B</title></HEAD>"},
        {"<html><HEAD></HEAD>", "<html><head>\r\n<title>A &amp; B</title>\r\n</HEAD>"},
        {"<html><head id=x></head>", "<html><head id=x></head>"},  // only "<head>" itself
        {"<body>x</body>", "<body>x</body>"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(SetTitle(u8(c.input), "A & B"), u8(c.expected)) << c.input;
}

TEST(GetBody, IsBetweenTheBodyTagAndItsEnd)
{
    const TextCase cases[] = {
        {"<html><BODY class=a>\r\n<p>x</p></Body></html>", "\r\n<p>x</p>"},
        {"<body>a</body>b</body>", "a"},
        {"</body><body>x", ""},
        {"<body>x", ""},
        {"<body", ""},
        {"<body></body>", ""},
        {"<body>a<BODY b>c</Body>", "a<body b>c"}, // a second body tag is folded like the first
        {"<p></BODY><body>x</body>", ""},             // an end tag first
        {"<body a=\"</body\">x</body>", ""},        // an end tag inside the start tag
        {"<body a=<body>x</body>", "x"},              // a start tag inside the start tag is no second one
        {"<b><BoDy>x</bOdY>", "x"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(GetBody(u8(c.input)), u8(c.expected)) << c.input;
    EXPECT_EQ(GetHead("<HTML><Head><title>t</title></HEAD><body>"), "<title>t</title>");
}

// The end tag and a nested start tag are found in blocks of units: each
// lands at every place of a block, after tags that start the same way.
TEST(GetBody, FindsItsEndAtEveryPlaceOfABlock)
{
    const QString lookalikes = QStringLiteral("<b>x</b><br><Blockquote></bod><bod y></Bodx><b");
    for (int shift = 0; shift < 40; ++shift) {
        const QString filler = QString(shift, u'x') + lookalikes;
        EXPECT_EQ(GetBody("<body>" + filler + "</BODY>tail"), filler) << shift;
        EXPECT_EQ(GetBody("<body>" + filler + "</body"), filler) << shift;
        EXPECT_EQ(GetBody("<body>" + filler + "<BODY a>y</body>"), filler + "<body a>y") << shift;
        EXPECT_EQ(GetBody("<body>" + filler), "") << shift;
    }
}

TEST(BodyTag, IsFoundAndInsertedAfter)
{
    EXPECT_EQ(GetBodyTag("<html><BODY bgcolor=red>x</BODY>"), "<body bgcolor=red>");
    EXPECT_EQ(GetBodyTag("<html>x"), "");
    EXPECT_EQ(GetBodyTag("<body"), "");
    EXPECT_EQ(InsertAfterBodyTag("<BODY a=1>x</BODY>", "<script/>"), "<body a=1><script/>x</BODY>");
    // Without a body start tag the page keeps its content.
    EXPECT_EQ(InsertAfterBodyTag("<p>x</p>", "<script/>"), "<p>x</p>");
}

TEST(GetH1Title, IsTheTrimmedFirstHeading)
{
    const TextCase cases[] = {
        {"<H1 class=t>\r\n  Intro &amp; more \r\n</h1>", "Intro & more"},
        {"<h1>a\r\nb</h1>", "ab"},
        {"<h1>  </h1>", "No title"},
        {"<h2>x</h2>", "No title"},
        {"</h1><h1>x", "No title"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(GetH1Title(u8(c.input)), u8(c.expected)) << c.input;
}

TEST(GetCharset, ReadsTheValueUpToItsTerminator)
{
    const TextCase cases[] = {
        {"<meta content=\"text/html; charset=GB2312\">", "gb2312"},
        {"<meta content=\"text/html; CHARSET=utf-8 \">", "utf-8 "},
        {"<meta content='text/html; charset=big5'>", "big5"},
        {"<meta charset=\"UTF-8\">", "utf-8"},
        {"<meta charset='iso-8859-1'>", "iso-8859-1"},
        {"<meta charset=utf-8>", "utf-8"},
        {"charset=a;b c\td", "a;b c"},
        {"charset=", ""},
        {"charset=x", "x"},
        {"no declaration", ""},
        {"CHARSET x=1 Charset=KOI8-R", "koi8-r"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(GetCharset(u8(c.input)), u8(c.expected)) << c.input;
}

TEST(SetCharset, ReplacesTheValueOrInsertsAMetaAfterEachHead)
{
    const TextCase cases[] = {
        {"<meta content=\"text/html; CHARSET=gb2312\">", "<meta content=\"text/html; charset=utf-8\">"},
        {"<meta charset=\"gb2312\">", "<meta charset=\"utf-8\">"},
        {"<HEAD><title>t</title>",
         "<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><title>t</title>"},
        {"<p>no head</p>", "<p>no head</p>"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(SetCharset(u8(c.input), "utf-8"), u8(c.expected)) << c.input;
}

TEST(FindTag, ReturnsTheTagInThePagesOwnCase)
{
    EXPECT_EQ(FindTag("<html><BODY BgColor=Red>x", "body"), "<BODY BgColor=Red>");
    EXPECT_EQ(FindTag("<meta a><META b>", "meta"), "<meta a>");
    EXPECT_EQ(FindTag("<body", "body"), "");
    EXPECT_EQ(FindTag("<p>", "body"), "");
    // Positions in the lower-cased copy are positions in the page.
    EXPECT_EQ(FindTag(u8("İİ<img src=b>"), "img"), u8("<img src=b>"));
}

TEST(GetAttribute, ReadsQuotedAndUnquotedValues)
{
    struct Case {
        const char* tag;
        const char* name;
        const char* expected;
    } const cases[] = {
        {"<a href=\"x.htm\" name=top>", "href", "x.htm"},
        {"<a href=\"x.htm\" name=top>", "NAME", "top"},
        {"<img SRC='a b.gif' alt=x>", "src", "a b.gif"},
        {"<a name=top>", "name", "top"},
        {"<a name=\"a>b\">", "name", "a"},         // a ">" ends even a quoted value that matches
        {"<a title=\"a>b\" name=n>", "name", "n"}, // but not one of another attribute
        {"<a title=\"x\"name=n>", "name", ""},     // a name starts only after whitespace
        {"<a name = top>", "name", ""},
        {"<name=x>", "name", ""},                  // the tag's own name
        {"<a\tname=t\r\nhref=h>", "href", "h"},
        {"<a href=>", "href", ""},
        {"<a name=\"unterminated", "name", ""},
        {"", "name", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetAttribute(u8(c.tag), u8(c.name)), u8(c.expected)) << c.tag << " " << c.name;
}

TEST(GetBookmarkNames, ListsAnchorsWithoutLinks)
{
    const QString html = u8("<A NAME=top></a><a href=\"x.htm\" name=link>x</a><a name=\"Second\">"
                            "<a name=>\n<a id=x><a\nname=skipped>");
    EXPECT_EQ(GetBookmarkNames(html), "top\r\nSecond");
    EXPECT_EQ(GetBookmarkNames("<a name=x"), "");
    // A ">" closer than five characters is not the tag's end.
    EXPECT_EQ(GetBookmarkNames("<a >name=late>"), "");
    EXPECT_EQ(GetBookmarkNames("<a b>c name=late>"), "late");
}

TEST(ExtractHeadStyles, CollectsStylesBeforeTheBody)
{
    const QString html = u8("<html><head><STYLE type=text/css>p{}</Style>\n<style>\r\na{}</style >x"
                            "<link></head><body><style>inside body</style></body>");
    EXPECT_EQ(ExtractHeadStyles(html),
              u8("<STYLE type=text/css>p{}</Style>\r\n<style>\r\na{}</style \r\n"));
    // A closing tag closes what is open above its element too.
    EXPECT_EQ(ExtractHeadStyles("<style><b>x</style>"), "<style><b>x</style>\r\n");
    EXPECT_EQ(ExtractHeadStyles("<style>x</b></style"), "<style>x</b></style\r\n");
    EXPECT_EQ(ExtractHeadStyles("<style>x"), "");
    EXPECT_EQ(ExtractHeadStyles("<BODY><style>x</style>"), "");
}

// The search without a lower-cased copy must find what searching the copy
// finds, also where a unit beyond ASCII lowers to an ASCII letter.
TEST(IndexOfNoCase, FindsWhatTheLowerCasedCopyFinds)
{
    const struct {
        QString text;
        QString pattern;
        qsizetype from;
    } cases[] = {
        {"x<BODY y", "<body", 0},
        {"<bod", "<body", 0},
        {"<body<body", "<body", 1},
        {QString::fromUtf16(u"\u212Aey key"), "key", 0}, // KELVIN SIGN lowers to "k"
        {QString::fromUtf16(u"\u0130d id"), "id", 0},     // dotted capital I lowers to "i"
        {"abc", "", 2},
        {"abc", "c", 5},
        // Longer ASCII patterns are found by skipping ahead.
        {"xx</BODY>", "</body", 0},
        {"ab</bod", "</body", 0},
        {"</body</BoDy", "</body", 1},
        {QString::fromUtf16(u"é</bÖdy</BODY"), "</body", 0},
        {QString::fromUtf16(u"K</body"), "</body", 0},
        {QString::fromUtf16(u"a Keyboard"), "keyboard", 0}, // no skipping past a "k"
        {"<HEAD><STYLE>", "<style", 0},
        {"<style", "<style>", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexOfNoCase(c.text, c.pattern, c.from),
                  IndexOfLower(ToLowerSameLength(c.text), c.pattern, c.from))
            << c.text.toStdString() << " / " << c.pattern.toStdString();
    // Units are compared four at a time: the find in every lane and in the tail.
    for (int offset = 0; offset < 10; ++offset) {
        for (const QString& tail : {QString(), QStringLiteral("y"), QStringLiteral("<b<x")}) {
            const QString text = QString(offset, u'<') + QStringLiteral("</BoDy") + tail;
            EXPECT_EQ(IndexOfNoCase(text, u"</body"), offset) << text.toStdString();
            EXPECT_EQ(IndexOfNoCase(text, u"</body", offset + 1), -1) << text.toStdString();
        }
    }
}

// Lowering works on four units at once: every ASCII unit (the neighbours of
// "A" and "Z" above all), units beyond ASCII among them, and the tail.
TEST(ToLowerSameLength, LowersEachUnitAsQCharDoes)
{
    QString text;
    for (char16_t u = 0; u < 0x80; ++u)
        text += QChar(u);
    text += QString::fromUtf16(u"\u00C0B\u0130Z\u212A@[`{\u0410\u00DFQ");
    for (qsizetype size = 0; size <= text.size(); ++size) {
        const QString part = text.left(size);
        QString expected;
        for (const QChar c : part)
            expected += c.unicode() < 0x80 ? QChar(c.toLatin1() >= 'A' && c.toLatin1() <= 'Z' ? c.unicode() + 32 : c.unicode())
                                           : QChar(QChar::toLower(c.unicode()));
        ASSERT_EQ(ToLowerSameLength(part), expected) << size;
    }
}

// Paths are lowered without Qt's tables while they are ASCII; beyond ASCII
// (where lowering may change the length, as U+0130 does) toLower decides.
TEST(LowerCased, IsToLower)
{
    for (const QString& text : {QString(), QStringLiteral("/help/topics/t1.htm"), QStringLiteral("/Help/A@Z[.HTM"),
                                QStringLiteral("/help/\u00C9t\u00E9.htm"), QStringLiteral("/\u0130STANBUL/x.htm"),
                                QStringLiteral("/K\u212Aelvin")})
        EXPECT_EQ(LowerCased(text), text.toLower()) << text.toStdString();
}

// The unit is looked for in blocks of eight and sixteen: at every place of
// a block, after a block without it, and in the tail.
TEST(NextUnit, FindsTheUnitAtEveryPlace)
{
    for (qsizetype size = 1; size <= 40; ++size) {
        for (qsizetype at = 0; at < size; ++at) {
            QString text(size, u'x');
            text[at] = u'.';
            for (const qsizetype from : {qsizetype(0), at / 2, at})
                ASSERT_EQ(NextUnit(text, u'.', from), at) << size << ' ' << at << ' ' << from;
            ASSERT_EQ(NextUnit(text, u'.', at + 1), -1) << size << ' ' << at;
        }
    }
}

// Candidates are where the pattern's first and last units stand at their
// distance, sixteen places at a time: the pattern at every place of a text
// that has near misses (both ends right, the middle wrong) before it, and
// patterns too long or too short for the blocks.
TEST(IndexOfText, IsIndexOf)
{
    const QString pattern = QStringLiteral("<meta name=ProgId>");
    const QString nearMiss = QStringLiteral("<meta name=ProgIx>");
    for (qsizetype size = 0; size <= 70; ++size) {
        for (qsizetype at = 0; at + pattern.size() <= size; ++at) {
            QString text(size, u'>');
            if (at >= nearMiss.size())
                text.replace(0, nearMiss.size(), nearMiss);
            text.replace(at, pattern.size(), pattern);
            ASSERT_EQ(IndexOfText(text, pattern), at) << size << ' ' << at;
        }
        QString missing(size, u'<');
        ASSERT_EQ(IndexOfText(missing, pattern), -1) << size;
    }
    for (const auto& [text, wanted] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("abc"), QString()}, {QStringLiteral("abc"), QStringLiteral("c")},
             {QStringLiteral("ab"), QStringLiteral("abc")}, {QStringLiteral("\u00E9t\u00E9 \u00E9t\u00E9"), QStringLiteral("\u00E9 \u00E9")}})
        EXPECT_EQ(IndexOfText(text, wanted), text.indexOf(wanted)) << text.toStdString() << ' ' << wanted.toStdString();
}
