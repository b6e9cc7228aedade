// A help file imported to be distilled keeps its unpacked pages in memory
// and writes each page once: the folder must come out exactly as when the
// pages are unpacked to disk, read back and rewritten. The help file is
// compiled with chmcmd.
#include "ImportTestFiles.h"
#include "Tchm2qrx.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace ImportTest;

// Number of topic pages the contents file lists; the second test expects the distiller's List to
// hold exactly this many, so sub/extra.htm and alone.htm, which the contents leave out, are not
// counted.
constexpr int Pages = 12;

// Every file below `folder` with its permissions and bytes.
std::map<QString, std::pair<QFile::Permissions, QByteArray>> Files(const QString& folder)
{
    // Keyed by the path relative to `folder`, so two folders compare entry by entry in sorted
    // order: "pics/logo.gif" in one matches "pics/logo.gif" in the other. Hidden and system files
    // are included so that no stray file escapes the comparison.
    std::map<QString, std::pair<QFile::Permissions, QByteArray>> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files[QDir(folder).relativeFilePath(file)] = {QFileInfo(file).permissions(), Read(file)};
    }
    return files;
}

QByteArray Page(int k, const QByteArray& extra = QByteArray())
{
    const QByteArray n = QByteArray::number(k);
    return "<html><head><title>Topic " + n + "</title><link rel=stylesheet href=\"/style.css\"></head><body>"
           "<div class=nav><a href=\"p0.htm\">Home</a> | <a href=\"p1.htm\">Start</a> | <img src=\"pics/logo.gif\"></div>"
           "<h1>Topic " + n + "</h1><p>What topic " + n + " alone says: " + QByteArray(40 + 7 * k, char('a' + k)) +
           ".</p>" + extra + "<div class=foot>Copyright the authors, all rights kept.</div></body></html>";
}

// Builds a small help project in a temporary folder and compiles it, so each test starts from a
// fresh t.chm.
class HeldPagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Without the compiler there is no help file to import, so the test is skipped rather than
        // failed.
        if (QStandardPaths::findExecutable(QStringLiteral("chmcmd")).isEmpty())
            GTEST_SKIP() << "chmcmd is not installed (Debian package fp-utils-3.2.2)";
        ASSERT_TRUE(dir.isValid());
        // The trailing slash lets file names be appended directly.
        const QString w = dir.path() + "/src/";
        QByteArray contents = "<UL>";
        QByteArray files;
        // Each page is written to disk, gets a sitemap entry in the contents and gets a CRLF-ended
        // line in the project's [FILES] section.
        for (int k = 0; k < Pages; ++k) {
            // One page links a page the contents leave out, one hides text,
            // one links its neighbour through the top of the folder.
            const QByteArray extra = k == 3   ? "<p>See <a href=\"sub/extra.htm#more\">more</a>.</p>"
                                     : k == 5 ? "<p style=\"display:none\">Hidden until distilled.</p>"
                                     : k == 7 ? "<p>Next: <a href=\"/P8.HTM\">eight</a>.</p>"
                                              : QByteArray();
            Write(w + "p" + QString::number(k) + ".htm", Page(k, extra));
            contents += "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Topic " + QByteArray::number(k) +
                        "\"><param name=\"Local\" value=\"p" + QByteArray::number(k) + ".htm\"></OBJECT>";
            files += "p" + QByteArray::number(k) + ".htm\r\n";
        }
        // Listed in [FILES] but not in the contents, so only p3's link reaches it.
        Write(w + "sub/extra.htm", Page(20, "<a name=more></a><p>Reached by a link only.</p>"));
        Write(w + "alone.htm", "<html><body>Linked from nowhere.</body></html>");
        // The stylesheet hides the nav; the held folder is later expected to contain display:block
        // here instead.
        Write(w + "style.css", ".nav { display:none }\r\n");
        // The length is given explicitly because the literal holds NUL bytes, at which a plain
        // char* conversion would stop.
        Write(w + "pics/logo.gif", QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14));
        Write(w + "t.hhc", contents + "</UL>");
        Write(w + "t.hhp", "[OPTIONS]\r\nCompiled file=t.chm\r\nContents file=t.hhc\r\nTitle=Held pages\r\n"
                           "Language=0x0409\r\nDefault topic=p0.htm\r\n\r\n[FILES]\r\n" + files +
                           "sub/extra.htm\r\nalone.htm\r\nstyle.css\r\npics/logo.gif\r\n");
        QProcess chmcmd;
        chmcmd.setWorkingDirectory(w);
        chmcmd.setProcessChannelMode(QProcess::MergedChannels);
        chmcmd.start(QStringLiteral("chmcmd"), {QStringLiteral("--no-html-scan"), QStringLiteral("t.hhp")});
        // Waits up to two minutes for the compile.
        ASSERT_TRUE(chmcmd.waitForFinished(120000));
        chm = w + "t.chm";
        // A missing file also reports size 0, so any failed compile shows the compiler's merged
        // output.
        ASSERT_TRUE(QFileInfo(chm).size() > 0) << QString::fromLocal8Bit(chmcmd.readAll()).toStdString();
    }

    // Removed on destruction together with everything written below it.
    QTemporaryDir dir;
    QString chm;
};

TEST_F(HeldPagesTest, TheFolderIsTheOneDistillingFromDiskMakes)
{
    const QString held = dir.path() + "/held/";
    const QString disk = dir.path() + "/disk/";
    Tchm2qrx import;
    std::vector<std::pair<QString, int>> progress;
    import.FOnChange = [&](const QString& info, int percent) { progress.emplace_back(info, percent); };
    ASSERT_TRUE(import.ImportChm(chm, held, {}, {}, true));
    EXPECT_TRUE(import.Failed().isEmpty()) << import.Failed().join('\n').toStdString();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), std::make_pair(QStringLiteral("Decompiling..."), 1));
    EXPECT_EQ(progress.back(), std::make_pair(QStringLiteral("Distilling pages..."), 100));

    // The reference path unpacks the pages to disk first and then distills them from there.
    TCHMDistill distill;
    distill.LoadFromCHM(chm);
    distill.rootFolder = disk;
    distill.decompile();
    distill.Execute2();
    EXPECT_TRUE(distill.Failed().isEmpty()) << distill.Failed().join('\n').toStdString();

    auto heldFiles = Files(held);
    const auto diskFiles = Files(disk);
    // Only the import writes a project file.
    EXPECT_EQ(heldFiles.erase("t.qrx"), 1u);
    // Equal sizes plus each disk name being found in the held map means both folders hold the same
    // set of names.
    ASSERT_EQ(heldFiles.size(), diskFiles.size());
    for (const auto& [file, content] : diskFiles) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_EQ(heldFiles.count(file), 1u);
        EXPECT_EQ(heldFiles[file].first, content.first);
        EXPECT_EQ(heldFiles[file].second, content.second);
    }
    // The pages were distilled, and what nothing reaches is as it was unpacked.
    EXPECT_FALSE(Read(held + "p4.htm").contains("Copyright"));
    EXPECT_TRUE(Read(held + "p5.htm").contains("display:block"));
    // The link written against the top of the folder, "/P8.HTM", comes out relative and with its
    // case kept.
    EXPECT_TRUE(Read(held + "p7.htm").contains("href=\"P8.HTM\"")) << Read(held + "p7.htm").toStdString();
    EXPECT_TRUE(Read(held + "p7.htm").contains("href=\"style.css\""));
    EXPECT_EQ(Read(held + "style.css"), ".nav { display:block }\r\n");
    EXPECT_EQ(Read(held + "alone.htm"), "<html><body>Linked from nowhere.</body></html>");
    EXPECT_TRUE(Read(held + "sub/extra.htm").contains("Reached by a link only"));
    EXPECT_EQ(Read(held + "pics/logo.gif"), QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14));

    // Files are made as any program makes them, the umask deciding, never
    // owner-only: an imported project is shared and published.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (const QString& folder : {held, disk}) {
        for (const char* file : {"p4.htm", "alone.htm", "style.css", "pics/logo.gif"}) {
            SCOPED_TRACE((folder + file).toStdString());
            struct stat status {};
            ASSERT_EQ(::stat(QFile::encodeName(folder + file).constData(), &status), 0);
            // With a umask of 022, for example, every file must be 0644.
            EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
        }
    }
}

TEST_F(HeldPagesTest, PagesHeldAndNeverDistilledAreWrittenAtTheEnd)
{
    const QString folder = dir.path() + "/out/";
    {
        TCHMDistill distill;
        distill.LoadFromCHM(chm);
        distill.rootFolder = folder;
        distill.KeepPages = true;
        distill.decompile();
        EXPECT_FALSE(QFileInfo::exists(folder + "p0.htm"));
        EXPECT_TRUE(QFileInfo::exists(folder + "pics/logo.gif"));
        EXPECT_EQ(distill.List.Count(), Pages);
    }
    // Never distilled, the held page is written byte for byte as it was compiled.
    EXPECT_EQ(Read(folder + "p0.htm"), Page(0));
    EXPECT_EQ(Read(folder + "alone.htm"), "<html><body>Linked from nowhere.</body></html>");
}

} // namespace
