// Whether files exist, answered from one listing of each folder: the copy
// list of every output rests on these answers.
#include "OutputTestSupport.h"
#include "Paths.h"
#include "TFolderListing.h"
#include "THTMLRefer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace OutputTest;

TEST(TFolderListingTest, AnswersOnlyWhatTheListingShows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QLatin1Char('/');
    WriteBytes(root + "pics/a.gif", "x");
    ASSERT_TRUE(QDir().mkpath(root + "pics/folder.gif"));
    ASSERT_TRUE(QFile::link(root + "pics/a.gif", root + "pics/link.gif"));
    const struct {
        QString path;
        TFolderListing::TKind kind;
    } cases[] = {
        {root + "pics/a.gif", TFolderListing::File},
        {root + "pics/A.GIF", TFolderListing::Missing}, // matching without case is the caller's
        {root + "pics/b.gif", TFolderListing::Missing},
        {root + "pics/folder.gif", TFolderListing::Other},
        // Links, folders that cannot be listed and paths the file system
        // would resolve are left to it.
        {root + "pics/link.gif", TFolderListing::Unknown},
        {root + "missing/a.gif", TFolderListing::Unknown},
        {root + "pics/a.gif/x.gif", TFolderListing::Unknown},
        {root + "other/../pics/a.gif", TFolderListing::Unknown},
        {root + "pics/./a.gif", TFolderListing::Unknown},
        {root + "pics//a.gif", TFolderListing::Unknown},
        {root + "pics/", TFolderListing::Unknown},
        {"pics/a.gif", TFolderListing::Unknown},
    };
    TFolderListing listing;
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        EXPECT_EQ(listing.KindOf(c.path), c.kind);
    }
}

TEST(TFolderListingTest, FolderOfFileIsTheFileInfosFolder)
{
    for (const QString file : {"/a/b/c.htm", "/c.htm", "/a//b/c.htm", "/a/./c.htm", "/a/../c.htm", "/a/b/..",
                               "/a/b/.", "/a/b/", "relative/c.htm", "c.htm"}) {
        SCOPED_TRACE(qPrintable(file));
        EXPECT_EQ(FolderOfFile(file), WithTrailingSeparator(QFileInfo(file).absolutePath()));
    }
}
