// Existing help made a project from the command line and built again.
#include "BuildProgram.h"
#include "ChmReader.h"
#include "DoxygenProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pages of a help file, without the compilers' own objects.
QStringList pages(const ChmReader& chm)
{
    QStringList names;
    for (const QString& name : chm.names())
        if (name.endsWith(".htm", Qt::CaseInsensitive) || name.endsWith(".html", Qt::CaseInsensitive))
            names << name;
    names.sort();
    return names;
}

// The contents' entries in order: level, title and page.
QStringList contents(const ChmReader& chm)
{
    QString hhc;
    for (const QString& name : chm.names())
        if (name.endsWith(".hhc", Qt::CaseInsensitive))
            hhc = QString::fromUtf8(chm.read(name));
    QStringList entries;
    int level = 0;
    static const QRegularExpression parts(
        QStringLiteral("<ul>|</ul>|<object type=\"text/sitemap\">(.*?)</object>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression param(QStringLiteral("<param name=\"(Name|Local)\" value=\"([^\"]*)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch& part : parts.globalMatch(hhc)) {
        const QString tag = part.captured(0).toLower();
        if (tag == "<ul>") {
            ++level;
        } else if (tag == "</ul>") {
            --level;
        } else {
            QString name;
            QString local;
            for (const QRegularExpressionMatch& p : param.globalMatch(part.captured(1)))
                (p.captured(1).compare("Name", Qt::CaseInsensitive) == 0 ? name : local) = p.captured(2);
            if (!name.isEmpty() || !local.isEmpty())
                entries << QString::number(level) + ' ' + name + ' ' + local;
        }
    }
    return entries;
}

// The sample's help file imported with its pages distilled, then built to
// every output but the office ones: the new help file holds the pages and
// contents of the first.
TEST(ImportProjectCommand, ImportedHelpFileBuildsBackIntoTheSameHelp)
{
    QTemporaryDir dir;
    const QString sample = QFileInfo(QStringLiteral(QUORIX_BUILD_PROGRAM)).absolutePath() + "/sample";
    QProcess::execute("cp", {"-r", sample, dir.filePath("sample")});
    const BuildRun original = runBuild({dir.filePath("sample/sample.qrx"), "/h"});
    ASSERT_EQ(original.exitCode, 0) << original.err.toStdString();
    const QString chm = dir.filePath("sample_output/CHM/QuorixHelp.chm");

    const BuildRun import = runBuild({"--import", chm, dir.filePath("Imported"), "--extract", "--title", "Imported\nguide"});
    ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
    const QString project = dir.filePath("Imported/QuorixHelp.qrx");
    EXPECT_EQ(import.out, project + "\n");

    const BuildRun rebuilt = runBuild({project, "/hws"});
    ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.err.toStdString() << rebuilt.out.toStdString();
    const QString output = dir.filePath("Imported_output/");
    EXPECT_TRUE(QFileInfo::exists(output + "Web Help/index.htm"));
    EXPECT_TRUE(QFileInfo::exists(output + "SingleHTML/QuorixHelp.htm"));
    const ChmReader before(chm);
    const ChmReader after(output + "HTML Help/QuorixHelp.chm");
    ASSERT_TRUE(after.isOpen());
    // The title's line break did not split its line.
    EXPECT_EQ(after.systemEntry(3), QByteArray("Imported guide"));
    EXPECT_GT(pages(before).size(), 20);
    EXPECT_EQ(pages(after).join(' ').toStdString(), pages(before).join(' ').toStdString());
    // The same entries, then the page the first kept out of its contents,
    // gathered under a chapter of its own so the author sees it.
    const QStringList entries = contents(before);
    EXPECT_GT(entries.size(), 20);
    EXPECT_EQ(contents(after).join('\n').toStdString(),
              (entries + QStringList{"1 Addenda ", "2 Glossary topics/glossary.htm"}).join('\n').toStdString());
}

TEST(ImportProjectCommand, UnreadableHelpFileFailsWithAMessage)
{
    QTemporaryDir dir;
    QFile bad(dir.filePath("bad.chm"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("ITSF but nothing more");
    bad.close();
    const BuildRun run = runBuild({"--import", bad.fileName(), dir.filePath("out")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("bad.chm")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/bad.qrx")));
}

// Doxygen's reference, a real HTML Help project, with a context map added:
// the project keeps its contents, index keywords, language and context
// numbers, and builds.
TEST(ImportProjectCommand, DoxygenProjectImportsWithItsContentsIndexAndContextMap)
{
    QTemporaryDir dir;
    const TDoxygenProject doxygen
        = WriteDoxygenHelpProject(QStringLiteral(QUORIX_SOURCE_DIR "/src/platform/compiler"), dir.path());
    ASSERT_FALSE(doxygen.hhpFile.isEmpty()) << doxygen.error.toStdString();
    {
        QFile hhp(doxygen.hhpFile);
        ASSERT_TRUE(hhp.open(QIODevice::Append));
        hhp.write("\r\n[ALIAS]\r\nIDH_CLASSES=annotated.html\r\n[MAP]\r\n#define IDH_CLASSES 42\r\n");
    }
    const BuildRun import = runBuild({"--import", doxygen.hhpFile});
    ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
    const QString project = QFileInfo(doxygen.hhpFile).absolutePath() + "/index.qrx";
    EXPECT_EQ(import.out, project + "\n");
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_TRUE(text.contains("\r\nLanguage=0x0409\r\n")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("TitleList.Url.0=annotated.html\r\n"));
    EXPECT_TRUE(text.contains("TitleList.ContextNumber.0=42\r\n"));
    // Doxygen writes the index's page before its name.
    EXPECT_TRUE(text.contains(QRegularExpression("TitleList.Keywords.[0-9]+=([^\r]*`\\\\)?IHTMLHelpCompiler(`\\\\|\r\n)")));
    EXPECT_FALSE(text.contains(QRegularExpression("TitleList.Keywords.[0-9]+=[^\r]*\\.html")));

    const BuildRun build = runBuild({project, "/h"});
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString() << build.out.toStdString();
    const ChmReader help(QFileInfo(project).absolutePath() + "_output/HTML Help/index.chm");
    ASSERT_TRUE(help.isOpen());
    const int sourceEntries = QString::fromUtf8(ReadAll(QFileInfo(doxygen.hhpFile).absolutePath() + "/index.hhc"))
                                  .count("text/sitemap", Qt::CaseInsensitive);
    EXPECT_EQ(contents(help).size(), sourceEntries);
    EXPECT_GT(sourceEntries, 20);
    QString hhk;
    for (const QString& name : help.names())
        if (name.endsWith(".hhk"))
            hhk = QString::fromUtf8(help.read(name));
    EXPECT_TRUE(hhk.contains("value=\"IHTMLHelpCompiler\"")) << hhk.left(800).toStdString();
    // The context map holds the number.
    const QByteArray map = help.read("/#IVB");
    bool found = false;
    for (qsizetype at = 4; at + 8 <= map.size(); at += 8)
        found = found || map.mid(at, 4) == QByteArray("\x2a\0\0\0", 4);
    EXPECT_TRUE(found);
}

} // namespace
