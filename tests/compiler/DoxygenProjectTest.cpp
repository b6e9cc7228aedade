// A real HTML Help project, Doxygen's reference of the compiler's own
// sources, compiled natively and read back by every reader here.
#include "ChmReadersCheck.h"
#include "ChmTableDecoding.h"
#include "CompilerTestSupport.h"
#include "DoxygenProject.h"
#include "TNativeHTMLHelpCompiler.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using CompilerTest::ReadBytes;

TEST(DoxygenProject, CompilesIntoAHelpFileEveryReaderReadsWithItsIndex)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes Doxygen's help project for the compiler sources into dir. An empty hhpFile means
    // writing failed, with the reason in error.
    const TDoxygenProject doxygen
        = WriteDoxygenHelpProject(QStringLiteral(QUORIX_SOURCE_DIR "/src/platform/compiler"), dir.path());
    ASSERT_FALSE(doxygen.hhpFile.isEmpty()) << doxygen.error.toStdString();
    QStringList lines;
    TNativeHTMLHelpCompiler compiler;
    const TCompileResult result
        = compiler.CompileHHP(doxygen.hhpFile, [&](const QString& line) { lines.append(line); }, {});
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
    EXPECT_EQ(result.CompiledFile, dir.filePath("reference.chm"));
    EXPECT_TRUE(lines.filter("Warning:").isEmpty()) << lines.join('\n').toStdString();

    // Every file the project lists, under its name as listed.
    const QString html = dir.filePath("html/");
    const QList<QByteArray> hhp = ReadBytes(doxygen.hhpFile).split('\n');
    ChmReadersCheck::TExpected expected;
    bool inFiles = false;
    // A line starting with "[" opens a section, and only [FILES] turns collecting on. Each listed
    // name is keyed with a leading slash and read from the html folder.
    for (const QByteArray& raw : hhp) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('['))
            inFiles = line == "[FILES]";
        else if (inFiles && !line.isEmpty())
            expected.insert('/' + QString::fromUtf8(line), ReadBytes(html + QString::fromUtf8(line)));
    }
    ASSERT_GT(expected.size(), 50);
    // The contents and index files are not listed in [FILES], yet the help file must hold them
    // too.
    expected.insert("/index.hhc", ReadBytes(html + "index.hhc"));
    expected.insert("/index.hhk", ReadBytes(html + "index.hhk"));
    ChmReadersCheck::ExpectEveryReader(result.CompiledFile, expected);

    const ChmReader help(result.CompiledFile);
    EXPECT_EQ(help.systemEntry(2), "index.html");
    EXPECT_EQ(help.systemEntry(5), "main");
    const std::vector<ChmTableDecoding::DecodedTopic> topics = ChmTableDecoding::DecodeTopics(help);
    // expected holds every [FILES] entry plus the two files just added, so this asks for at least
    // one topic per listed file.
    EXPECT_GE(topics.size(), size_t(expected.size() - 2));
    const ChmTableDecoding::DecodedIndex index = ChmTableDecoding::DecodeKeywordLinks(help);
    EXPECT_EQ(index.fault, QString());
    // Each sitemap object in index.hhk, matched without case, must become exactly one keyword in
    // the binary index.
    const qsizetype keywords = QString::fromLatin1(ReadBytes(html + "index.hhk"))
                                   .count(QRegularExpression(QStringLiteral("<object\\s+type=\"text/sitemap\""),
                                                             QRegularExpression::CaseInsensitiveOption));
    EXPECT_GT(keywords, 20);
    EXPECT_EQ(index.keywords.size(), keywords);
}

} // namespace
