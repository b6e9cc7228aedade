// The binary keyword index, the index header and the default window the
// native compiler writes, decoded here the way the viewer walks them.
#include "ChmTableDecoding.h"
#include "CompilerTestSupport.h"
#include "TNativeHTMLHelpCompiler.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace ChmTableDecoding;
using CompilerTest::WriteBytes;

// Three pages, one in a sub-folder, and a contents file with site properties.
void WriteProject(const QString& folder, const QByteArray& index, const QByteArray& options = "Binary Index=Yes\r\n",
                  const QByteArray& windows = QByteArray())
{
    // c.htm lies in a sub-folder, so the [FILES] list below names it sub\c.htm. Keyword pages
    // given with either separator come back from the index as sub/c.htm.
    WriteBytes(folder + "/a.htm", "<html><head><title>Alpha</title></head><body>a</body></html>");
    WriteBytes(folder + "/b.htm", "<html><head><title>Beta</title></head><body>b</body></html>");
    WriteBytes(folder + "/sub/c.htm", "<html><head><title>Gamma</title></head><body>c</body></html>");
    // The IndexHeader test reads these site properties back. Font and FrameName come through
    // #STRINGS offsets, the Window Styles number is stored as is, and ImageType Folder becomes the
    // folder-images count of 1.
    WriteBytes(folder + "/help.hhc", "<html><body><OBJECT type=\"text/site properties\">"
                                     "<param name=\"FrameName\" value=\"right\">"
                                     "<param name=\"Font\" value=\"Arial,8,0\">"
                                     "<param name=\"ImageType\" value=\"Folder\">"
                                     "<param name=\"Window Styles\" value=\"0x800025\"></OBJECT>"
                                     "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Alpha\">"
                                     "<param name=\"Local\" value=\"a.htm\"></object></ul></body></html>");
    // The caller supplies the whole list, "<ul>" to "</ul>" included, so an empty index is just
    // "<ul></ul>".
    WriteBytes(folder + "/help.hhk", "<html><body>" + index + "</body></html>");
    // The options text lands inside [OPTIONS], before the blank line that closes it, and the
    // default turns the binary index on. Windows, when given, must be a whole section with its own
    // header and closing blank line, as the default-window test passes it.
    WriteBytes(folder + "/help.hhp", "[OPTIONS]\r\nCompiled file=help.chm\r\nContents file=help.hhc\r\n"
                                     "Index file=help.hhk\r\n" + options + "\r\n" + windows +
                                     "[FILES]\r\na.htm\r\nb.htm\r\nsub\\c.htm\r\n");
}

// Builds one index entry: the first Name is the keyword, and each page adds a Name "t" and Local
// pair. See Also, when set, names another keyword instead of pages. No closing LI is written, so a
// nested "<ul>" placed after the entry makes the next entries its sub-keywords.
QByteArray Keyword(const QByteArray& name, const QList<QByteArray>& locals, const QByteArray& seeAlso = QByteArray())
{
    QByteArray entry = "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" + name + "\">";
    for (const QByteArray& local : locals)
        entry += "<param name=\"Name\" value=\"t\"><param name=\"Local\" value=\"" + local + "\">";
    if (!seeAlso.isEmpty())
        entry += "<param name=\"See Also\" value=\"" + seeAlso + "\">";
    return entry + "</OBJECT>";
}

// Keeps the compile result together with every line the compiler reported, so tests can count
// "Warning:" lines.
struct Compiled {
    TCompileResult result;
    QStringList lines;
};

Compiled Compile(const QString& folder)
{
    Compiled compiled;
    TNativeHTMLHelpCompiler compiler;
    // The empty third argument gives no cancel callback; the canceling test passes one that
    // returns false.
    compiled.result = compiler.CompileHHP(
        folder + "/help.hhp", [&](const QString& line) { compiled.lines.append(line); }, {});
    return compiled;
}

// expected lists each DecodedKeyword as key, depth, last level, pages and see-also, in the sorted
// order the index must hold.
struct IndexCase {
    const char* name;
    QByteArray index;
    QList<DecodedKeyword> expected;
};

TEST(BinaryIndex, EveryKeywordOfTheIndexFileLeadsToItsPages)
{
    // In the sub-keyword case, "cells" under "tables" becomes key "tables, cells" at depth 1 with
    // last level "cells", and it sorts before "tables, rows". In the anchor case, "A.HTM" is
    // dropped as the same page as "a.htm", while "b.htm#part" stays a topic of its own. With case
    // ignored, "Alpha" sorts before "ALPHABET", which sorts before "beta".
    const QList<IndexCase> cases = {
        {"one keyword, two pages", "<ul>" + Keyword("paging", {"a.htm", "sub\\c.htm"}) + "</ul>",
         {{"paging", 0, "paging", {"a.htm", "sub/c.htm"}, {}}}},
        {"sorted without case, whatever the file's order",
         "<ul>" + Keyword("beta", {"b.htm"}) + Keyword("Alpha", {"a.htm"}) + Keyword("ALPHABET", {"b.htm"}) + "</ul>",
         {{"Alpha", 0, "Alpha", {"a.htm"}, {}},
          {"ALPHABET", 0, "ALPHABET", {"b.htm"}, {}},
          {"beta", 0, "beta", {"b.htm"}, {}}}},
        {"sub-keywords keep their parent in the key",
         "<ul>" + Keyword("tables", {"a.htm"}) + "<ul>" + Keyword("rows", {"b.htm"}) + Keyword("cells", {"sub/c.htm"})
             + "</ul>" + Keyword("text", {"b.htm"}) + "</ul>",
         {{"tables", 0, "tables", {"a.htm"}, {}},
          {"tables, cells", 1, "cells", {"sub/c.htm"}, {}},
          {"tables, rows", 1, "rows", {"b.htm"}, {}},
          {"text", 0, "text", {"b.htm"}, {}}}},
        {"an anchor is a topic of its own; a page twice counts once",
         "<ul>" + Keyword("anchor", {"b.htm#part", "a.htm", "A.HTM"}) + "</ul>",
         {{"anchor", 0, "anchor", {"b.htm#part", "a.htm"}, {}}}},
        {"see also names a keyword instead of pages",
         "<ul>" + Keyword("grid", {}, "tables") + Keyword("tables", {"a.htm"}) + "</ul>",
         {{"grid", 0, "grid", {}, "tables"}, {"tables", 0, "tables", {"a.htm"}, {}}}},
        {"entities and Chinese text are decoded",
         "<ul>" + Keyword("R&amp;D", {"a.htm"}) + Keyword("\xE8\xA1\xA8\xE6\xA0\xBC", {"b.htm"}) + "</ul>",
         {{"R&D", 0, "R&D", {"a.htm"}, {}}, {"表格", 0, "表格", {"b.htm"}, {}}}},
        {"an empty index has no keywords", "<ul></ul>", {}},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so no help file from an earlier case is read.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        WriteProject(dir.path(), c.index);
        const Compiled compiled = Compile(dir.path());
        ASSERT_TRUE(compiled.result.Succeeded) << compiled.result.Message.toStdString();
        ChmReader help(compiled.result.CompiledFile);
        const DecodedIndex index = DecodeKeywordLinks(help);
        EXPECT_EQ(index.fault, QString());
        EXPECT_EQ(index.keywords, c.expected);
        // The dword at byte 12 of system entry 4 is 1 here, and 0 when the project says Binary
        // Index=No.
        EXPECT_EQ(Dword(help.systemEntryBytes(4), 12), 1u) << "the keyword links flag";
        // No associative links, but the tree the viewer opens is there.
        const DecodedIndex associative = DecodeKeywordLinks(help, "/$WWAssociativeLinks/");
        EXPECT_EQ(associative.fault, QString());
        EXPECT_TRUE(associative.keywords.isEmpty());
        // Every page the cases name exists, so any warning here is unexpected.
        EXPECT_TRUE(compiled.lines.filter("Warning:").isEmpty()) << compiled.lines.join('\n').toStdString();
    }
}

// 3,000 keywords fill many listing blocks under an index level; one keyword
// naming 1,000 topics cannot fit a block and keeps those that fit; one too
// long for any block is left out, and both are said.
TEST(BinaryIndex, ManyKeywordsFillBlocksUnderAnIndexAndAnOverlongOneIsCut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray index = "<ul>";
    // Odd numbers point at a.htm and even ones at b.htm. The keys sort as text, so "keyword number
    // 10" comes before "keyword number 2".
    for (int n = 0; n < 3000; ++n)
        index += Keyword("keyword number " + QByteArray::number(n), {n % 2 ? "a.htm" : "b.htm"});
    QList<QByteArray> many;
    for (int n = 0; n < 1000; ++n)
        many.append("a.htm#p" + QByteArray::number(n));
    // The 600-character key is the one left out: 3,000 numbered keywords plus "everywhere" give
    // the 3,001 asserted below.
    index += Keyword("everywhere", many) + Keyword(QByteArray(600, 'x'), {"a.htm"}) + "</ul>";
    WriteProject(dir.path(), index);
    const Compiled compiled = Compile(dir.path());
    ASSERT_TRUE(compiled.result.Succeeded) << compiled.result.Message.toStdString();
    const DecodedIndex decoded = DecodeKeywordLinks(ChmReader(compiled.result.CompiledFile));
    ASSERT_EQ(decoded.fault, QString());
    EXPECT_EQ(decoded.keywords.size(), 3001);
    // More than 20 listing blocks and a depth of at least 2 mean there is an index level above the
    // listing blocks, which DecodeKeywordLinks walks from the root.
    EXPECT_GT(decoded.listingBlocks, 20);
    EXPECT_GE(decoded.depth, 2);
    const auto everywhere = std::find_if(decoded.keywords.cbegin(), decoded.keywords.cend(),
                                         [](const DecodedKeyword& k) { return k.key == "everywhere"; });
    ASSERT_NE(everywhere, decoded.keywords.cend());
    // The cut falls somewhere between 100 and 1,000 topics and keeps them from the first one. Each
    // "a.htm#pN" is a topic of its own, so none collapse as duplicates.
    EXPECT_GT(everywhere->pages.size(), 100);
    EXPECT_LT(everywhere->pages.size(), 1000);
    EXPECT_EQ(everywhere->pages.front(), "a.htm#p0");
    const QStringList warnings = compiled.lines.filter("Warning:");
    // The warnings come in this order: first the cut "everywhere", then the key too long for any
    // block.
    ASSERT_EQ(warnings.size(), 2) << compiled.lines.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains("everywhere"));
    EXPECT_TRUE(warnings[1].contains("too long")) << warnings[1].toStdString();
}

TEST(BinaryIndex, NoBinaryIndexWhenTheProjectSaysNoAndAWarningForPagesNotInTheHelp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // With Binary Index=No, no name under /$WW is written, the flag dword is 0 and system entry 7
    // is empty.
    WriteProject(dir.path(), "<ul>" + Keyword("k", {"a.htm"}) + "</ul>", "Binary Index=No\r\n");
    Compiled compiled = Compile(dir.path());
    ASSERT_TRUE(compiled.result.Succeeded);
    {
        ChmReader help(compiled.result.CompiledFile);
        for (const QString& name : help.names())
            EXPECT_FALSE(name.startsWith("/$WW")) << name.toStdString();
        EXPECT_EQ(Dword(help.systemEntryBytes(4), 12), 0u);
        EXPECT_TRUE(help.systemEntryBytes(7).isEmpty());
    }

    // Rewriting the project in the same folder restores the default options, so this compile
    // writes the binary index again.
    WriteProject(dir.path(), "<ul>" + Keyword("k", {"a.htm", "gone.htm", "http://example.com/x.htm"}) + "</ul>");
    compiled = Compile(dir.path());
    ASSERT_TRUE(compiled.result.Succeeded);
    const DecodedIndex decoded = DecodeKeywordLinks(ChmReader(compiled.result.CompiledFile));
    // Both the missing gone.htm and the http address are dropped from the keyword, leaving only
    // a.htm.
    EXPECT_EQ(decoded.keywords, QList<DecodedKeyword>({{"k", 0, "k", {"a.htm"}, {}}}));
    const QStringList warnings = compiled.lines.filter("Warning:");
    ASSERT_EQ(warnings.size(), 1);
    // One warning covers both dropped pages; it gives the count "2 pages" and names gone.htm.
    EXPECT_TRUE(warnings.front().contains("2 pages") && warnings.front().contains("gone.htm"))
        << warnings.front().toStdString();
}

TEST(IndexHeader, DescribesTheContentsAndIsRepeatedInTheSystemTable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteProject(dir.path(), "<ul>" + Keyword("k", {"a.htm"}) + "</ul>");
    const Compiled compiled = Compile(dir.path());
    ASSERT_TRUE(compiled.result.Succeeded);
    ChmReader help(compiled.result.CompiledFile);
    const QByteArray header = help.read("/#IDXHDR");
    const QByteArray strings = help.read("/#STRINGS");
    // The header is one 4,096-byte record starting "T#SM". Its topic count at 0x0C is 3, one for
    // each page WriteProject writes.
    ASSERT_EQ(header.size(), 4096);
    EXPECT_EQ(header.left(4), "T#SM");
    EXPECT_EQ(Dword(header, 0x0C), 3u) << "topics";
    EXPECT_EQ(Dword(header, 0x1C), 1u) << "folder images";
    // The dwords at 0x28 and 0x38 are #STRINGS offsets, while 0x2C holds the Window Styles number
    // taken from the contents file. The dword at 0x3C is 0 because the project names no window.
    EXPECT_EQ(StringAt(strings, Dword(header, 0x28)), "Arial,8,0");
    EXPECT_EQ(Dword(header, 0x2C), 0x800025u);
    EXPECT_EQ(StringAt(strings, Dword(header, 0x38)), "right");
    EXPECT_EQ(Dword(header, 0x3C), 0u) << "no window name";
    // System entry 13 is a byte-for-byte copy of the header. Entry 7 starts with the same dword
    // the header holds at offset 4.
    EXPECT_EQ(help.systemEntryBytes(13), header);
    EXPECT_EQ(Dword(help.systemEntryBytes(7), 0), Dword(header, 4));
}

TEST(DefaultWindow, IsTheNamedWindowElseTheFirstOne)
{
    // Two windows with the same fields, with "first" listed before "second".
    const QByteArray windows = "[WINDOWS]\r\nfirst=\"One\",\"help.hhc\",,,,,,,,0x2520,,0x3006,,,,,,,,0\r\n"
                               "second=\"Two\",\"help.hhc\",,,,,,,,0x2520,,0x3006,,,,,,,,0\r\n\r\n";
    struct Case {
        QByteArray option;
        QByteArray expected;
        int warnings;
    };
    // The option is matched without case and yields the window's name as the WINDOWS section
    // spells it. With no option, or one naming no window, the first window is taken; the second of
    // these cases also gives one warning.
    const QList<Case> cases = {
        {"Default Window=second\r\n", "second", 0},
        {"Default Window=SECOND\r\n", "second", 0},
        {"", "first", 0},
        {"Default Window=gone\r\n", "first", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option.toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        WriteProject(dir.path(), "<ul></ul>", c.option, windows);
        const Compiled compiled = Compile(dir.path());
        ASSERT_TRUE(compiled.result.Succeeded);
        // System entry 5 carries the chosen default window's name.
        EXPECT_EQ(ChmReader(compiled.result.CompiledFile).systemEntry(5), c.expected);
        EXPECT_EQ(compiled.lines.filter("Warning:").size(), c.warnings) << compiled.lines.join('\n').toStdString();
    }
}

} // namespace
