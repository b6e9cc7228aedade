// LibreOffice itself: the sample project built as a Word document and a PDF
// by quorix-build and read back with unzip, qpdf and pdftotext, and an
// office that hangs or runs past its deadline ending the run with an error
// and no process left.
#include "OfficeDocumentBuilder.h"
#include "OutputTestSupport.h"
#include "QtPrinting.h"
#include "TDocumentBuild.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// qpdf reads this macro before its headers are included; the value 4 makes its interfaces use
// std::shared_ptr rather than its older PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <signal.h>

using namespace OutputTest;

namespace {

struct TRun {
    int ExitCode = -1;
    QString Output;
};

TRun run(const QString& program, const QStringList& arguments, const QString& folder = {}, int seconds = 60)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // A program that outlives the timeout is killed and reaped. Its exit status is then not
    // normal, so ExitCode becomes -1 as it does for a crash.
    if (!process.waitForFinished(seconds * 1000)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// Living processes (zombies aside) whose process group is `group`, or
// whose command line contains `text`.
QStringList processesOf(pid_t group, const QByteArray& text = {})
{
    QStringList found;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool number = false;
        entry.toInt(&number);
        if (!number)
            continue;
        const QByteArray stat = ReadBytes("/proc/" + entry + "/stat");
        // The command name in stat sits in parentheses and may itself contain spaces or ')', so
        // the fields are taken after the last ')'. After it come the state, the parent and the
        // process group.
        const qsizetype close = stat.lastIndexOf(')');
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() < 3 || fields[0] == "Z")
            continue;
        const QByteArray commandLine = ReadBytes("/proc/" + entry + "/cmdline");
        // A group of 0 or an empty text switches that test off. The command line's NUL separators
        // are shown as spaces.
        if ((group > 0 && fields[2].toInt() == group) || (!text.isEmpty() && commandLine.contains(text)))
            found << entry + ' ' + QString::fromLocal8Bit(commandLine).replace(QChar(0), ' ');
    }
    return found;
}

// The sample project's stored text, which is UTF-16 with a byte-order mark.
QString readProject(const QString& path)
{
    const QByteArray bytes = ReadBytes(path);
    // The two-byte byte-order mark is skipped and the remaining bytes are read as UTF-16 code
    // units, half as many as the bytes.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

void writeProject(const QString& path, const QString& text)
{
    // The mark FF FE comes first, then the string's code units, two bytes each.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    WriteBytes(path, bytes);
}

QStringList outlineTitles(const std::vector<QPDFOutlineObjectHelper>& items)
{
    QStringList titles;
    // The outline is walked depth first, each title followed by those of its children, so nested
    // topics are found as well.
    for (QPDFOutlineObjectHelper item : items) {
        titles << QString::fromStdString(item.getTitle());
        titles << outlineTitles(item.getKids());
    }
    return titles;
}

} // namespace

TEST(OfficeDocument, SampleBuildsAsWordAndPdf)
{
    QTemporaryDir dir;
    // The sample beside the build program is copied into the temporary folder, so the build writes
    // its output there rather than beside the sample.
    const QString sample = QFileInfo(QUORIX_BUILD_PROGRAM).absolutePath() + "/sample";
    ASSERT_EQ(run("cp", {"-r", sample, dir.path()}).ExitCode, 0);
    const QString projectFile = dir.filePath("sample/sample.qrx");
    QString project = readProject(projectFile);
    ASSERT_TRUE(project.contains("Panes=0\r\nMagnification=0\r\nPageLayout=0"));
    // These values are set away from 0; the catalog checks at the end depend on them.
    project.replace("Panes=0\r\nMagnification=0\r\nPageLayout=0", "Panes=1\r\nMagnification=2\r\nPageLayout=1");
    writeProject(projectFile, project);
    // The topics: every entry but the templates (kind 2).
    QStringList titles;
    // A topic counts unless the project marks its entry with kind 2; the 38 topics found are later
    // looked for in the PDF.
    for (const auto& match : QRegularExpression("TitleList\\.Title\\.(\\d+)=([^\r\n]*)").globalMatch(project)) {
        if (!project.contains(QStringLiteral("TitleList.Kind.%1=2").arg(match.captured(1))))
            titles << match.captured(2);
    }
    ASSERT_EQ(titles.size(), 38);

    QProcess build;
    build.setProcessChannelMode(QProcess::MergedChannels);
    build.setWorkingDirectory(dir.filePath("sample"));
    build.start(QUORIX_BUILD_PROGRAM, {"sample.qrx", "/dp"});
    ASSERT_TRUE(build.waitForStarted());
    // The pipe name includes the build's process id, which is read before it exits. Once the build
    // finishes, no process may still carry that name on its command line.
    const QByteArray pipe = "name=quorix" + QByteArray::number(build.processId()) + "_";
    ASSERT_TRUE(build.waitForFinished(300000));
    const QString log = QString::fromUtf8(build.readAll());
    EXPECT_EQ(build.exitCode(), 0) << log.toStdString();
    EXPECT_TRUE(log.contains("\nCompleted.")) << log.toStdString();
    EXPECT_TRUE(processesOf(0, pipe).isEmpty());

    // The Word document: contents filled in, every heading's bookmark, the
    // pictures inside it, page numbers in its footer.
    const QString docx = dir.filePath("sample_output/WordDoc/QuorixHelp.docx");
    const QString document = run("unzip", {"-p", docx, "word/document.xml"}).Output;
    const qsizetype toc = document.indexOf("TOC \\");
    ASSERT_GE(toc, 0);
    // The contents are the text from the TOC field code up to the first field end after it.
    const QString contents = document.mid(toc, document.indexOf("fldCharType=\"end\"", toc) - toc);
    EXPECT_TRUE(contents.contains("Welcome to Quorix"));
    EXPECT_TRUE(contents.contains("5.6 Environment options"));
    // A heading inside a page keeps its look but stays out of the contents.
    EXPECT_TRUE(document.contains("Where to start"));
    EXPECT_FALSE(contents.contains("Where to start"));
    // k runs up to titles.size() inclusive, one bookmark more than the topics.
    for (int k = 0; k <= titles.size(); ++k) // and the heading of the pages out of the contents
        EXPECT_TRUE(document.contains(QStringLiteral("w:name=\"Bookmark%1\"").arg(k))) << k;
    // Pictures must be embedded in the package, not linked, and the media folder must exist in the
    // archive.
    EXPECT_TRUE(document.contains("r:embed="));
    EXPECT_FALSE(document.contains("r:link="));
    EXPECT_TRUE(run("unzip", {"-l", docx}).Output.contains("word/media/"));
    EXPECT_TRUE(run("unzip", {"-p", docx, "word/footer*.xml"}).Output.contains("PAGE"));
    EXPECT_TRUE(document.contains(" XE ")); // the sample's keywords as index entries
    const qsizetype index = document.indexOf("INDEX \\e");
    ASSERT_GE(index, 0);
    EXPECT_TRUE(document.mid(index).contains("keyboard shortcuts")) << "the index is filled";
    // The document must be readable by other users as well as its owner.
    EXPECT_EQ(QFileInfo(docx).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);
    for (const char* folder : {"sample_output/WordDoc", "sample_output/PDF"}) // nothing left beside them
        EXPECT_EQ(QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::Hidden).size(), 1) << folder;

    // The PDF: sound, its outline the topics, every title in its text, the
    // view in its catalog.
    const QString pdf = dir.filePath("sample_output/PDF/QuorixHelp.pdf");
    // qpdf --check must accept the file before its text and outline are read.
    const TRun check = run("qpdf", {"--check", pdf});
    EXPECT_EQ(check.ExitCode, 0) << check.Output.toStdString();
    const QString text = run("pdftotext", {pdf, "-"}).Output.simplified();
    QPDF reader;
    reader.processFile(QFile::encodeName(pdf).constData());
    QPDFOutlineDocumentHelper outlines(reader);
    const QStringList outline = outlineTitles(outlines.getTopLevelOutlines());
    for (const QString& title : titles) {
        EXPECT_TRUE(text.contains(title)) << title.toStdString();
        // filter matches substrings, so an outline title that carries a number in front still
        // counts.
        EXPECT_TRUE(outline.filter(title).size() > 0) << title.toStdString();
    }
    EXPECT_FALSE(outline.contains("Where to start"));
    EXPECT_TRUE(run("pdfinfo", {pdf}).Output.contains("Quorix User Guide")) << "the help's title is the PDF's";
    QPDFObjectHandle catalog = reader.getRoot();
    EXPECT_EQ(catalog.getKey("/PageMode").unparse(), "/UseOutlines");
    EXPECT_EQ(catalog.getKey("/PageLayout").unparse(), "/SinglePage");
    QPDFObjectHandle open = catalog.getKey("/OpenAction");
    ASSERT_TRUE(open.isArray());
    // The open action points at the first page with a /Fit view.
    EXPECT_EQ(open.getArrayItem(0).getObjGen(),
              QPDFPageDocumentHelper(reader).getAllPages().front().getObjectHandle().getObjGen());
    EXPECT_EQ(open.getArrayItem(1).unparse(), "/Fit");
}

namespace {

class OfficeFailureTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The PDF name uses a backslash and is relative to RootDir, so the file is looked for at
        // out/guide.pdf.
        project.RootDir = dir.filePath("project") + '/';
        project.Title = "Guide";
        project.PDFfile = "out\\guide.pdf";
        project.ViewCompiledFile = false;
        WritePage(project.RootDir, "a.htm", "Alpha");
        AddTopics(project, project.tnTableOfContents, {{1, "Alpha", "a.htm"}});
        contents.qrx = &project;
        contents.Fill();
    }

    // Builds the PDF through `options`; the log lines.
    QStringList build(const TOfficeOptions& options)
    {
        // The factory ignores its int argument and builds an office builder from the given
        // options. Message-box lines are marked "box: " in the log. Every run here is expected to
        // fail.
        QStringList log;
        TDocumentBuild document(
            project, contents, [&options](int) { return MakeOfficeDocumentBuilder(options); },
            [&log](const QString& line) { log << line; }, [&log](const QString& line) { log << "box: " + line; });
        EXPECT_FALSE(document.Run(false));
        return log;
    }

    QTemporaryDir dir;
    TQrx project;
    TContents contents;
};

} // namespace

TEST_F(OfficeFailureTest, AnOfficeThatNeverAnswersIsStoppedAtTheDeadline)
{
    const QString office = dir.filePath("hanging-office");
    // The script writes its own pid to a file next to itself, then starts one sleep in the
    // background and one in the foreground. It never answers as an office would.
    WriteBytes(office, "#!/bin/sh\necho $$ > \"$0.pid\"\nsleep 300 &\nsleep 300\n");
    QFile::setPermissions(office, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TOfficeOptions options;
    options.Program = office;
    options.ConnectDeadline = std::chrono::seconds(2);
    QElapsedTimer clock;
    clock.start();
    const QStringList log = build(options);
    // With a 2-second deadline, the whole run must fail well within 10 seconds.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(log.contains("Failed.")) << log.join('\n').toStdString();
    EXPECT_EQ(log.filter(QRegularExpression("^Error: ")),
              QStringList{"Error: LibreOffice did not answer within 2 seconds."});
    // The script's pid is taken as the process group, so an empty result means the script and both
    // sleeps are gone.
    const pid_t group = ReadBytes(office + ".pid").trimmed().toInt();
    ASSERT_GT(group, 0);
    EXPECT_EQ(processesOf(group), QStringList());
    EXPECT_FALSE(QFileInfo::exists(project.RootDir + "out/guide.pdf"));
    EXPECT_EQ(QDir(project.RootDir + "out").entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(OfficeFailureTest, AnOfficePastItsDeadlineIsKilled)
{
    TOfficeOptions options = OfficeOptionsFor(1);
    // A 1 ms job deadline cannot be met, so the run fails at that deadline with one error.
    options.JobDeadline = std::chrono::milliseconds(1);
    const QStringList log = build(options);
    EXPECT_TRUE(log.contains("Failed.")) << log.join('\n').toStdString();
    EXPECT_EQ(log.filter(QRegularExpression("^Error: LibreOffice did not finish the document within")).size(), 1)
        << log.join('\n').toStdString();
    // The pipe names carry this test process's id; none may remain on a living process, and the
    // out folder must stay empty.
    const QByteArray pipe = "name=quorix" + QByteArray::number(::getpid()) + "_";
    EXPECT_EQ(processesOf(0, pipe), QStringList());
    EXPECT_EQ(QDir(project.RootDir + "out").entryList(QDir::Files | QDir::Hidden), QStringList());
}
