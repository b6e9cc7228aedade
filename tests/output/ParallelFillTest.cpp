// Fill reads the pages, and the outputs scan them, on every core; what they
// make must not depend on how many threads did the work.
#include "OutputTestSupport.h"
#include "ProjectFileWriter.h"
#include "ProjectGenerator.h"
#include "TCHMProjectWriter.h"
#include "TSingleHtmlBuild.h"

#include <QDirIterator>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace OutputTest;

namespace {

struct TFilled {
    TContents Contents;
    QStringList Messages;
    std::vector<QByteArray> Files; // the ".hhp", ".hhc", ".hhk" and ".h" written
};

// A generated project of `topics` pages, written and read back as a project file.
void ReadGeneratedProject(const QTemporaryDir& dir, int topics, int pagesPerFolder, TQrx& project,
                          GeneratedProject& generated)
{
    GeneratorOptions options;
    options.topicCount = topics;
    options.pagesPerFolder = pagesPerFolder;
    generated = GenerateProject(dir.filePath(QStringLiteral("help")), options);
    ASSERT_FALSE(generated.rootDir.isEmpty());
    const QString projectFile = dir.filePath(QStringLiteral("help.qrx"));
    ASSERT_TRUE(WriteGeneratedProjectFile(generated, projectFile));
    project.ReadFromIni(projectFile);
}

// One thread makes the HTML Help lists one after another; more make them
// as a build does, at once and beside the listing.
void FillWith(TQrx& project, int threads, const QString& folder, TFilled& filled)
{
    filled.Contents.qrx = &project;
    filled.Contents.FillThreads = threads;
    filled.Contents.OutputThreads = threads;
    filled.Contents.FOnInfo = [&filled](TThcObject*, const QString& message) { filled.Messages << message; };
    filled.Contents.Fill();
    QDir().mkpath(folder);
    TCHMProject chm;
    FillHtmlHelpProject(chm, project, filled.Contents, folder, QStringLiteral("help.chm"));
    chm.AutoSearch = false;
    if (threads == 1) {
        TCHMProjectWriter(chm).Output(false, false, false);
    } else {
        chm.TOC.clear();
        chm.IndexList.clear();
        chm.Alias.clear();
        chm.Map.clear();
        TCHMProjectWriter(chm).Output(false, false, false, nullptr, [&] { filled.Contents.MakeHtmlHelpLists(chm); });
    }
    for (const char* extension : {".hhp", ".hhc", ".hhk", ".h"})
        filled.Files.push_back(ReadBytes(folder + QStringLiteral("help") + QLatin1String(extension)));
}

void ExpectSameItems(const TContents::TItemList& serial, const TContents::TItemList& parallel)
{
    ASSERT_EQ(serial.size(), parallel.size());
    for (size_t i = 0; i < serial.size(); ++i) {
        const TContentsItem& a = *serial[i];
        const TContentsItem& b = *parallel[i];
        SCOPED_TRACE(a.Title.toStdString());
        EXPECT_EQ(a.Index, b.Index);
        EXPECT_EQ(a.Title, b.Title);
        EXPECT_EQ(a.Url, b.Url);
        EXPECT_EQ(a.All, b.All);
        EXPECT_EQ(a.Content, b.Content);
        EXPECT_EQ(a.Style, b.Style);
        EXPECT_EQ(a.Level, b.Level);
        EXPECT_EQ(a.Icon, b.Icon);
        EXPECT_EQ(a.Status, b.Status);
        EXPECT_EQ(a.Keywords, b.Keywords);
        EXPECT_EQ(a.ContextNumber, b.ContextNumber);
        EXPECT_EQ(a.LastPage, b.LastPage);
        EXPECT_EQ(a.NextPage, b.NextPage);
        EXPECT_EQ(a.Navigation, b.Navigation);
        EXPECT_EQ(a.ChapterNumber, b.ChapterNumber);
        EXPECT_EQ(a.LastInTheSameLevel, b.LastInTheSameLevel);
        EXPECT_EQ(a.HasChildNode, b.HasChildNode);
        EXPECT_EQ(a.Accessible, b.Accessible);
        EXPECT_EQ(a.ApplyTemp, b.ApplyTemp);
    }
}

} // namespace

// A generated project with the odd topics a real one has among its pages:
// a page gone from the disk, one saved by Word, an empty one, a Windows path,
// an unsaved topic and an outside address, in both trees.
TEST(ParallelFill, GivesTheItemsMessagesAndFilesOfTheSerialOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TQrx project;
    GeneratedProject generated;
    ASSERT_NO_FATAL_FAILURE(ReadGeneratedProject(dir, 1200, 300, project, generated));

    const QString root = generated.rootDir;
    ASSERT_TRUE(QFile::remove(root + QString(generated.topics[700].url).replace(u'\\', u'/')));
    WriteBytes(root + QStringLiteral("word.htm"),
               "<html><head><meta name=ProgId content=Word.Document><style>p{}</style></head>"
               "<body><p>Word<o:p></o:p></p></body></html>");
    WriteBytes(root + QStringLiteral("empty.htm"), QByteArray());
    const std::vector<Topic> odd{
        {1, QStringLiteral("Word page"), QStringLiteral("word.htm")},
        {2, QStringLiteral("Empty page"), QStringLiteral("empty.htm")},
        {2, QStringLiteral("Windows page"), QStringLiteral("C:\\help\\page.htm")},
        {1, QStringLiteral("Unsaved"), QString(), StatusUnsaved},
        {1, QStringLiteral("Mail"), QStringLiteral("mailto:help@example.com"), StatusLinked},
        {1, QStringLiteral("Missing"), QStringLiteral("gone\\page.htm")},
    };
    AddTopics(project, project.tnTableOfContents, odd);
    AddTopics(project, project.tnUnvisiblePages, odd);

    TFilled serial;
    TFilled parallel;
    TFilled pooled;
    FillWith(project, 1, dir.filePath(QStringLiteral("serial/")), serial);
    FillWith(project, 0, dir.filePath(QStringLiteral("parallel/")), parallel);
    FillWith(project, 3, dir.filePath(QStringLiteral("pooled/")), pooled);

    ASSERT_EQ(serial.Contents.ContentsItems.size(), generated.topics.size() + odd.size());
    EXPECT_GT(serial.Messages.size(), 4);
    for (const TFilled* other : {&parallel, &pooled}) {
        ExpectSameItems(serial.Contents.ContentsItems, other->Contents.ContentsItems);
        ExpectSameItems(serial.Contents.NonContentsItems, other->Contents.NonContentsItems);
        EXPECT_EQ(serial.Messages, other->Messages);
        EXPECT_EQ(serial.Contents.DefaultPage, other->Contents.DefaultPage);
        for (size_t i = 0; i < serial.Files.size(); ++i) {
            EXPECT_FALSE(serial.Files[i].isEmpty()) << i;
            EXPECT_EQ(serial.Files[i], other->Files[i]) << i;
        }
    }
    // The collection reuses the text Fill read: the same copy list either way.
    serial.Contents.PrepareCopyFile();
    parallel.Contents.PrepareCopyFile();
    EXPECT_EQ(serial.Contents.FileListForCopy.Count(), parallel.Contents.FileListForCopy.Count());
}

namespace {

struct TSingleHtmlOutput {
    QStringList CopyList;
    QStringList Messages; // the collection's and the build's, the file's name left out
    QString WithFileNames; // a page with a reference in the wrong case, as the web help writes it
    QByteArray File;
    QStringList Copied;
    QByteArray Text;     // the table of contents and the topics as one text, encoded whole
    QByteArray TextRuns; // the same encoded as the build writes it, a run of pages at a time
    QByteArray Helped;   // the same made with this thread taking runs too
};

// The copy list and the single HTML file of a filled project, the pages
// scanned and written on `threads` threads.
void BuildSingleHtml(TQrx& project, int threads, const QString& oddPage, TSingleHtmlOutput& output)
{
    TContents contents;
    contents.qrx = &project;
    contents.Fill();
    contents.OutputThreads = threads;
    contents.FOnInfo = [&output](TThcObject*, const QString& message) { output.Messages << message; };
    contents.PrepareCopyFile();
    output.CopyList = contents.FileListForCopy.Paths();
    output.WithFileNames = contents.WithFileNames(oddPage, QString::fromUtf8(ReadBytes(oddPage)));
    QString failure;
    TSingleHtmlBuild single(
        project, contents, [&output](const QString& line) { output.Messages << line; },
        [&failure](const QString& message) { failure = message; });
    ASSERT_TRUE(single.Run()) << failure.toStdString();
    output.File = ReadBytes(single.OutputFile);
    QDirIterator copied(single.OutputFolder, QDir::Files, QDirIterator::Subdirectories);
    while (copied.hasNext())
        output.Copied << copied.next();
    output.Copied.sort();
    output.Text = QString(contents.MakeSingleHtmlTOC() + contents.MakeSingleHtml()).toUtf8();
    for (const QByteArray& part : contents.MakeSingleHtmlUtf8(true))
        output.TextRuns += part;
    QFuture<std::vector<QByteArray>> made =
        QtConcurrent::run([&contents] { return contents.MakeSingleHtmlUtf8(true, false); });
    while (!made.isFinished())
        contents.HelpWriteSingleHtml();
    for (const QByteArray& part : made.result())
        output.Helped += part;
}

} // namespace

// Pages with the references a real project has among its ordinary ones: a
// file outside the project folder (reported, not copied), missing files,
// names in the wrong case, links to parts of pages, from the project folder
// and from a folder below it.
TEST(ParallelOutput, GivesTheCopyListAndSingleHtmlFileOfTheSerialOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TQrx project;
    GeneratedProject generated;
    ASSERT_NO_FATAL_FAILURE(ReadGeneratedProject(dir, 900, 200, project, generated));
    project.SingleHtmlOutputFolder = dir.filePath(QStringLiteral("single"));
    project.SingleHtmlFilename = QStringLiteral("all.htm");
    project.SingleHtmlHasToc = true;
    project.ViewCompiledFile = false;

    const QString root = generated.rootDir;
    const QString page = QString(generated.topics[5].url).replace(u'\\', u'/');
    const QString upperPage = page.toUpper();
    WriteBytes(dir.filePath(QStringLiteral("outside.css")), "p{}");
    const QByteArray odd = QStringLiteral(
        "<html><head><link rel=stylesheet href=\"%1outside.css\"></head><body>"
        "<a href=\"%2#part\">wrong case</a> <a href=\"%3#part\">part</a> <a href='%3'>whole</a> "
        "<img src=\"%4images/MISSING.gif\"> <a href=\"%4gone.htm#x\">gone</a> "
        "<a href=\"%4ODD.HTM#top\">back</a></body></html>").toUtf8();
    const auto oddPage = [&](const QString& up) {
        return QString::fromUtf8(odd).arg(up + QStringLiteral("../"), up + upperPage, up + page, up).toUtf8();
    };
    WriteBytes(root + QStringLiteral("odd.htm"), oddPage(QString()));
    WriteBytes(root + QStringLiteral("topics/odd.htm"), oddPage(QStringLiteral("../")));
    const std::vector<Topic> topics{
        {1, QStringLiteral("Odd"), QStringLiteral("odd.htm")},
        {2, QStringLiteral("Odd below"), QStringLiteral("topics\\odd.htm#top")},
        {1, QStringLiteral("Missing"), QStringLiteral("gone\\page.htm")},
    };
    AddTopics(project, project.tnTableOfContents, topics);
    AddTopics(project, project.tnUnvisiblePages, {{1, QStringLiteral("Hidden odd"), QStringLiteral("topics\\odd.htm")}});

    TSingleHtmlOutput serial;
    BuildSingleHtml(project, 1, root + QStringLiteral("topics/odd.htm"), serial);
    ASSERT_GT(serial.CopyList.size(), int(generated.topics.size()));
    EXPECT_TRUE(serial.Messages.join(u'\n').contains(QStringLiteral("outside.css\" lies outside")));
    EXPECT_FALSE(serial.WithFileNames.contains(upperPage)); // re-spelt as the file is named
    EXPECT_TRUE(serial.File.contains(serial.Text));
    EXPECT_EQ(serial.Text, serial.TextRuns);
    for (const int threads : {0, 3}) {
        SCOPED_TRACE(threads);
        TSingleHtmlOutput parallel;
        BuildSingleHtml(project, threads, root + QStringLiteral("topics/odd.htm"), parallel);
        EXPECT_EQ(serial.CopyList, parallel.CopyList);
        EXPECT_EQ(serial.Messages, parallel.Messages);
        EXPECT_EQ(serial.WithFileNames.toStdString(), parallel.WithFileNames.toStdString());
        EXPECT_EQ(serial.File, parallel.File);
        EXPECT_EQ(serial.Copied, parallel.Copied);
        EXPECT_EQ(serial.Text, parallel.TextRuns);
        EXPECT_EQ(serial.Text, parallel.Helped);
    }
}
