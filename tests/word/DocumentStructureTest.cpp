// The Word and PDF document's structure, checked through a recording
// builder: page breaks, heading levels, index entries, the output file's
// name, the page size, and what a failed, cancelled or refused run leaves.
#include "DocStructure.h"
#include "OutputTestSupport.h"
#include "QtPrinting.h"
#include "RecordingDocumentBuilder.h"
#include "TChmToDocPDF.h"
#include "PageFiles.h"
#include "TDocumentBuild.h"

#include <QDir>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace OutputTest;

namespace {

// Builds one title per level with the bookmark name BookmarkK and StatusNoLink, so only the levels
// matter to the functions under test.
std::vector<TDocTitle> titlesAtLevels(const std::vector<int>& levels)
{
    std::vector<TDocTitle> titles;
    for (size_t k = 0; k < levels.size(); ++k) {
        TDocTitle title;
        title.Topic = QStringLiteral("T%1").arg(k);
        title.Level = levels[k];
        title.Index = int(k);
        title.Bookmark = QStringLiteral("Bookmark%1").arg(k);
        title.Status = StatusNoLink;
        titles.push_back(title);
    }
    return titles;
}

class DocumentRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The target lies in an out folder not created yet; the fixture's four titles run at
        // levels 0, 1, 1, 0.
        doc.pdf = dir.filePath("out/manual.pdf");
        doc.Title = QStringLiteral("Manual");
        doc.List = titlesAtLevels({0, 1, 1, 0});
        // FOnChange and FOnError only record messages, so each test can check the progress lines
        // and errors a run produced.
        doc.FOnChange = [this](const QString& info, int) { changes << info; };
        doc.FOnError = [this](const QString& error) { errors << error; };
    }

    // The files in the target's folder, temporary ones too.
    QStringList filesBeside() const
    {
        // QDir::Hidden also lists dot files, so a temporary or lock file left beside the target
        // would show up.
        return QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir dir;
    TChmToDocPDF doc;
    RecordingDocumentBuilder builder;
    QStringList changes;
    QStringList errors;
};

} // namespace

TEST(DocumentStructure, NewPagesFollowStartNewPage)
{
    // Rule 1 breaks only at entry 4, the second level-0 entry. Rule 2 breaks before every entry
    // but the first. With levels 0,1,2,1,0,2, rule 3 breaks at entries 1, 3 and 4, and rule 4 at
    // entries 1 to 5. Entry 0 never starts a page, and -1 gives no breaks.
    const std::vector<TDocTitle> titles = titlesAtLevels({0, 1, 2, 1, 0, 2});
    // One string per rule: "x" where entry k starts a page.
    const struct {
        int rule;
        const char* pages;
    } cases[] = {
        {0, "......"},
        {1, "....x."}, // before each level-0 entry but the first
        {2, ".xxxxx"},
        {3, ".x.xx."}, // levels below 2
        {4, ".xxxxx"}, // levels below 3: all of these
        {-1, "......"},
    };
    for (const auto& c : cases) {
        QString pages;
        for (size_t k = 0; k < titles.size(); ++k)
            pages += StartsNewPage(c.rule, titles, k) ? u'x' : u'.';
        EXPECT_EQ(pages, QString::fromLatin1(c.pages)) << "StartNewPage " << c.rule;
    }
}

TEST(DocumentStructure, LevelsBecomeHeadingsOneToNine)
{
    // The heading level is the entry's level plus one, capped at 9, so level 12 still gives
    // heading 9.
    EXPECT_EQ(HeadingStyleLevel(0), 1);
    EXPECT_EQ(HeadingStyleLevel(2), 3);
    EXPECT_EQ(HeadingStyleLevel(8), 9);
    EXPECT_EQ(HeadingStyleLevel(12), 9);
}

TEST(DocumentStructure, KeywordsSplitIntoAtMostThreeLevels)
{
    const struct {
        const char* keywords;
        QList<QStringList> entries;
    } cases[] = {
        {"Setup/Options", {{"Setup", "Options"}}},
        {"TCP//IP", {{"TCP/IP"}}},
        {"http://example.com/a", {{"http:/example.com", "a"}}},
        {"setup#install", {{"setup"}}},
        {"C#\n#define", {{"C#"}, {"#define"}}},
        {"Say \"hi\"", {{"Say \"hi\""}}},
        {"a/b/c/d/e", {{"a", "b", "c/d/e"}}},
        {" one \r\n\r\n two / three ", {{"one"}, {"two", "three"}}},
        {"/", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexEntries(QString::fromUtf8(c.keywords)), c.entries) << c.keywords;
}

TEST(DocumentStructure, WordIndexEntriesKeepQuotesAndColonsAsText)
{
    // Straight quotes become curly quotes and the colon becomes U+A789, so neither plain character
    // remains in a Word index level; text without them passes unchanged.
    EXPECT_EQ(IndexLevelsForWord({"Say \"hi\" twice", "Note: \"a\""}),
              (QStringList{"Say \u201Chi\u201D twice", "Note\uA789 \u201Ca\u201D"}));
    EXPECT_EQ(IndexLevelsForWord({"plain", "C#"}), (QStringList{"plain", "C#"}));
}

TEST(DocumentStructure, OutputFileTakesTheFormatsExtension)
{
    // For Word, .doc (in any case) and .docx are kept, and anything else, or no extension, becomes
    // .docx. PDF always takes .pdf. The dot in "/d.v2" is in a folder name and is not treated as
    // an extension.
    const struct {
        const char* target;
        bool word;
        const char* file;
    } cases[] = {
        {"/d/manual.rtf", true, "/d/manual.docx"},
        {"/d/manual.DOC", true, "/d/manual.DOC"},
        {"/d/manual.docx", true, "/d/manual.docx"},
        {"/d/manual", true, "/d/manual.docx"},
        {"/d.v2/manual", false, "/d.v2/manual.pdf"},
        {"/d/manual.rtf", false, "/d/manual.pdf"},
        {"/d/manual.docx", false, "/d/manual.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentOutputFile(c.target, c.word), QString::fromLatin1(c.file)) << c.target;
}

TEST(DocumentStructure, PaperSizesAndMargins)
{
    TDocPDFSettings settings;
    settings.PaperSize = 41;
    settings.Width = 100;
    settings.Height = 150;
    settings.Top = 10;
    // Paper size 41 takes Width and Height in millimetres times 100, so 100x150 gives 10000x15000,
    // and Top 10 gives 1000. The other margins keep 2500, 3000 and 3000.
    EXPECT_EQ(PageSetupOf(settings), (TDocPageSetup{10000, 15000, 1000, 2500, 3000, 3000}));
    // The text width is the page width less the last two margins: 10000 - 3000 - 3000 = 4000.
    EXPECT_EQ(PageSetupOf(settings).TextWidth(), 4000);
    settings.PaperSize = 7;
    EXPECT_EQ(PageSetupOf(settings).Height, 29700);
    settings.PaperSize = 2;
    EXPECT_EQ(PageSetupOf(settings).Width, 21590);
    // With a zero width, the custom size falls back to a width of 21000.
    settings.PaperSize = 41; // a custom size without its size
    settings.Width = 0;
    EXPECT_EQ(PageSetupOf(settings).Width, 21000);
}

TEST_F(DocumentRunTest, StepsBuildTheDocumentInOrder)
{
    doc.Settings.PaperSize = 41;
    doc.Settings.Width = 100;
    doc.Settings.Height = 150;
    doc.Settings.StartNewPage = 1;
    doc.Settings.XE = true;
    doc.List[1].Keywords = QStringLiteral("Setup/Options\r\nsetup#install");
    doc.List[1].Level = 2;
    // The recording builder logs each step instead of driving an office, so the whole order can be
    // compared at once.
    ASSERT_TRUE(doc.OutputWord(builder, "/w/page.htm"));
    // Traced: entry 1 at level 2 is marked as heading 3 and gets one index mark per keyword line,
    // with "setup#install" cut to "setup". StartNewPage 1 puts a page break only before Bookmark3.
    // EmbedPictures receives the 4000 text width.
    EXPECT_EQ(builder.Steps,
              (QStringList{"Load /w/page.htm", "SetPage 10000x15000", "FlattenPageHeadings 14",
                           "SetHeadingStyles Calibri 27", "AddCover Manual", "AddTableOfContents Table of Contents 3",
                           "MarkHeading Bookmark0 1", "MarkHeading Bookmark1 3",
                           "AddIndexMark Bookmark1 Setup|Options", "AddIndexMark Bookmark1 setup",
                           "MarkHeading Bookmark2 2", "MarkHeading Bookmark3 1 page", "AddIndex Index",
                           "EmbedPictures 4000", "SetHeaderFooter Manual numbers", "UpdateIndexes", "Store pdf"}));
    // The office is closed exactly once on success as well.
    EXPECT_EQ(builder.Closed, 1);
    EXPECT_EQ(changes.first(), "Launching Word...");
    EXPECT_TRUE(changes.contains("Processing (4 of 4) ..."));
    EXPECT_EQ(changes.mid(changes.size() - 2), (QStringList{"OK!", ""}));
    EXPECT_TRUE(doc.OK);
    // The file holds what the recording builder stored, and nothing else is left beside it.
    EXPECT_EQ(OutputTest::ReadBytes(dir.filePath("out/manual.pdf")), "document");
    EXPECT_EQ(filesBeside(), QStringList{"manual.pdf"});
}

TEST_F(DocumentRunTest, WordWithoutCoverContentsOrHeader)
{
    doc.OnlyWord = true;
    // OnlyWord with an .rtf target stores a docx, and DocumentOutputFile changes the name to
    // manual.docx.
    doc.pdf = dir.filePath("out/manual.rtf");
    doc.Settings.Cover = doc.Settings.Toc = doc.Settings.Header = doc.Settings.Footer = false;
    doc.Settings.XE = true;
    doc.List[2].Keywords = QStringLiteral("Say \"hi\"/x");
    ASSERT_TRUE(doc.OutputWord(builder, "/w/page.htm"));
    EXPECT_EQ(builder.StepsNamed("AddIndexMark"), QStringList{"Bookmark2 Say \u201Chi\u201D|x"});
    EXPECT_TRUE(builder.StepsNamed("AddCover").isEmpty());
    EXPECT_TRUE(builder.StepsNamed("AddTableOfContents").isEmpty());
    // With header and footer both off, SetHeaderFooter is still called, but with nothing after it.
    EXPECT_EQ(builder.Steps.filter("SetHeaderFooter"), QStringList{"SetHeaderFooter"});
    EXPECT_EQ(builder.StepsNamed("Store"), QStringList{"docx"});
    EXPECT_EQ(filesBeside(), QStringList{"manual.docx"});
}

TEST_F(DocumentRunTest, AFailureLeavesTheTargetAndClosesTheOffice)
{
    // A failure at the first, a middle and the last step must each close the office once, report
    // one error and leave the old target and no other file in the folder.
    for (const QString step : {"Load", "MarkHeading", "Store"}) {
        OutputTest::WriteBytes(dir.filePath("out/manual.pdf"), "old");
        RecordingDocumentBuilder failing;
        failing.FailAt = step;
        changes.clear();
        errors.clear();
        EXPECT_FALSE(doc.OutputWord(failing, "/w/page.htm")) << step.toStdString();
        EXPECT_EQ(failing.Closed, 1);
        EXPECT_TRUE(doc.Failed);
        EXPECT_TRUE(changes.contains("Failed.")) << step.toStdString();
        EXPECT_FALSE(changes.contains("OK!"));
        EXPECT_EQ(errors, QStringList{step + " failed in the office"});
        EXPECT_EQ(OutputTest::ReadBytes(dir.filePath("out/manual.pdf")), "old");
        EXPECT_EQ(filesBeside(), QStringList{"manual.pdf"}) << step.toStdString();
    }
}

TEST_F(DocumentRunTest, CancellingStopsBetweenSteps)
{
    int asked = 0;
    // Cancelled is asked between steps and answers true on its third call, so the run stops before
    // Store and no file is written.
    doc.Cancelled = [&asked] { return ++asked == 3; };
    EXPECT_FALSE(doc.OutputWord(builder, "/w/page.htm"));
    EXPECT_EQ(builder.Closed, 1);
    EXPECT_TRUE(builder.StepsNamed("Store").isEmpty());
    EXPECT_EQ(errors, QStringList{"The output was cancelled."});
    EXPECT_TRUE(filesBeside().isEmpty());
}

TEST_F(DocumentRunTest, ALockedTargetIsAskedAboutUntilClosedOrAbort)
{
    const QString target = dir.filePath("out/manual.pdf");
    for (const bool closeIt : {false, true}) {
        OutputTest::WriteBytes(target, "old");
        // flock takes an exclusive lock that is held until the descriptor is closed, so the target
        // stays denied until then.
        int fd = ::open(QFile::encodeName(target).constData(), O_RDWR);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        QStringList denied;
        // FOnDenied runs each time the target is denied. The first call returns with the lock
        // still held, so the run asks again. The second call either closes the descriptor, which
        // frees the lock, or sets Abort. Either way it is asked exactly twice.
        doc.FOnDenied = [&](const QString& file) {
            denied << file;
            if (denied.size() < 2)
                return; // Retry while the file is still open: asked again
            if (closeIt) {
                ::close(fd);
                // fd is set to -1 so the descriptor is not closed a second time after the run.
                fd = -1;
            } else {
                doc.Abort = true;
            }
        };
        RecordingDocumentBuilder office;
        EXPECT_EQ(doc.OutputWord(office, "/w/page.htm"), closeIt);
        if (fd >= 0)
            ::close(fd);
        EXPECT_EQ(denied, QStringList(2, target));
        EXPECT_EQ(office.StepsNamed("Store").size(), closeIt ? 1 : 0);
        EXPECT_EQ(OutputTest::ReadBytes(target), closeIt ? "document" : "old");
        // Given up, the output failed and says why.
        EXPECT_EQ(changes.contains("OK!"), closeIt);
        EXPECT_EQ(changes.contains("Failed."), !closeIt);
        EXPECT_EQ(errors.size(), closeIt ? 0 : 1);
        if (!closeIt)
            EXPECT_TRUE(errors[0].contains("manual.pdf")) << errors[0].toStdString();
        changes.clear();
        errors.clear();
    }
}

// LibreOffice's lock file beside the target makes it locked; with nobody to
// ask (an unattended build), the output fails at once with the reason.
TEST_F(DocumentRunTest, ALockedTargetFailsAtOnceWithNobodyToAsk)
{
    const QString target = dir.filePath("out/manual.pdf");
    OutputTest::WriteBytes(target, "old");
    // A file named ".~lock." plus the target name plus "#" beside the target is enough for
    // IsFileLocked to report the target as locked.
    const QString lockFile = dir.filePath("out/.~lock.manual.pdf#");
    OutputTest::WriteBytes(lockFile, ",author,host,01.01.2026 10:00,author;");
    EXPECT_TRUE(IsFileLocked(target));
    RecordingDocumentBuilder office;
    // The fixture sets no FOnDenied, so the run fails at once: no Store, the old content intact,
    // and one "access denied" error.
    EXPECT_FALSE(doc.OutputWord(office, "/w/page.htm"));
    EXPECT_TRUE(office.StepsNamed("Store").isEmpty());
    EXPECT_EQ(OutputTest::ReadBytes(target), "old");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("access denied")) << errors[0].toStdString();
    EXPECT_TRUE(changes.contains("Failed."));
    // Removing the lock file alone frees the target again.
    QFile::remove(lockFile);
    EXPECT_FALSE(IsFileLocked(target));
}
