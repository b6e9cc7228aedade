/*
 * Checks the path helpers with tables of inputs and expected strings, and with a fixture that
 * makes real files in a temporary folder. Stored project paths use backslashes and may start with
 * a drive letter or a server name, while native paths use slashes. The cases pin down how each
 * kind is treated when normalizing, resolving against a project folder, making relative paths and
 * page links, splitting anchors and picking unique names. The disk tests build their files with
 * touch before asking about them. The documents test reads the platform's folder from
 * QStandardPaths.
 */
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One row of a one-argument table: the string passed in and the exact string the helper must
// return.
struct PathCase {
    const char* input;
    const char* expected;
};

// One row of a two-argument table, where base is the folder or page the path is taken against; an
// empty expected string is a real expected answer.
struct PairCase {
    const char* base;
    const char* path;
    const char* expected;
};

// Makes its parent folders first, so nested names like topics/intro.htm work, then creates an
// empty file; a failed open aborts only this helper, but gtest still marks the calling test as
// failed.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

// Stored paths come back with backslashes and native ones with slashes. A percent-encoded space is
// decoded and doubled separators collapse. ".." never climbs above a drive, a server share or the
// root, so the leading "..\\..\\" of a relative path simply falls away.
TEST(NormalizePath, ResolvesDotsSeparatorsAndSpaces)
{
    const PathCase cases[] = {
        {"C:\\a\\b\\..\\c\\.\\d.htm", "C:\\a\\c\\d.htm"},
        {"C:/my%20docs/x.htm", "C:\\my docs\\x.htm"},
        {"..\\..\\x.htm", "x.htm"},
        {"C:\\a\\\\b", "C:\\a\\b"},
        {"a\\b\\..", "a\\b\\.."},            // a final ".." without separator is a name
        {"a/b/../c.htm", "a\\c.htm"},          // relative paths come back stored
        {"/home/a/b/../c/./d.htm", "/home/a/c/d.htm"},
        {"/home\\a\\x.htm", "/home/a/x.htm"},  // native paths come back native
        {"/home/a/", "/home/a/"},
        {"/../x", "/x"},                       // nothing climbs above the root
        {"//home//a", "/home/a"},
        {"C:\\..\\x", "C:\\x"},
        {"\\\\srv\\share\\a\\..\\h.chm", "\\\\srv\\share\\h.chm"},
        {"", ""},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(NormalizePath(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

// The placeholder is matched without case and replaced by the base without its trailing separator,
// which is why "<project_folder>_output" becomes "/p/help_output". A path starting with one
// backslash still counts as relative, while drive and server paths ignore the base.
TEST(ResolveProjectPath, ReplacesPlaceholderAndPrefixesRelativePaths)
{
    const PairCase cases[] = {
        {"/p/help/", "<Project_Folder>\\out\\h.chm", "/p/help/out/h.chm"},
        {"/p/help/", "<project_folder>_output\\WebHelp", "/p/help_output/WebHelp"},
        {"/p/help/", "out\\h.chm", "/p/help/out/h.chm"},
        {"/p/help/", "\\out\\h.chm", "/p/help/out/h.chm"},
        {"/p/help/", "/x/../h.chm", "/h.chm"},
        {"/p/help/", "..\\h.chm", "/p/h.chm"},
        {"/p/help", "h.chm", "/p/help/h.chm"},
        {"C:\\p\\", "D:\\x\\..\\h.chm", "D:\\h.chm"},
        {"/p/help/", "\\\\srv\\share\\h.chm", "\\\\srv\\share\\h.chm"},
    };
    for (const PairCase& c : cases)
        EXPECT_EQ(ResolveProjectPath(QString::fromUtf8(c.base), QString::fromUtf8(c.path)),
                  QString::fromUtf8(c.expected))
            << c.path;
}

// Unlike ResolveProjectPath, a server path is put under the base: "\\\\srv\\h.chm" against "/p/"
// loses its two leading backslashes and becomes "/p/srv/h.chm". A drive path still stays as it is.
TEST(ResolveBuildPath, PrefixesNetworkPathsToo)
{
    EXPECT_EQ(ResolveBuildPath("/p/", "\\\\srv\\h.chm"), "/p/srv/h.chm");
    EXPECT_EQ(ResolveBuildPath("/p/", "<Project_Folder>\\h.chm"), "/p/h.chm");
    EXPECT_EQ(ResolveBuildPath("C:\\p\\", "D:\\h.chm"), "D:\\h.chm");
}

// A native root, a drive letter in either case and a leading double backslash all count as
// absolute. A single leading backslash does not, which matches ResolveProjectPath prefixing
// "\\out\\h.chm".
TEST(PathKinds, TellNativeWindowsAndRelativePaths)
{
    EXPECT_TRUE(IsAbsolutePath("/home/a"));
    EXPECT_TRUE(IsAbsolutePath("c:\\x"));
    EXPECT_TRUE(IsAbsolutePath("\\\\srv\\x"));
    EXPECT_FALSE(IsAbsolutePath("topics\\a.htm"));
    EXPECT_FALSE(IsAbsolutePath("\\a.htm"));
    EXPECT_TRUE(IsWindowsAbsolutePath("C:\\x"));
    EXPECT_FALSE(IsWindowsAbsolutePath("/home/a"));
}

// The answer always uses backslashes. A base naming a file is taken by its folder, so going from
// "/home/a/p.qrx" to "/home/a/" gives an empty string. Native names compare with case and drive
// names without it. If the two sides have different roots, or one is native and the other a drive
// path, the path comes back unchanged.
TEST(RelativePath, DropsSharedFoldersAndClimbsOutOfTheRest)
{
    const PairCase cases[] = {
        {"/home/a/help/", "/home/a/help/topics/x.htm", "topics\\x.htm"},
        {"/home/a/p.qrx", "/home/a/", ""},
        {"/home/a/p.qrx", "/home/a/html/", "html\\"},
        {"/home/a/help/", "/home/b/y.htm", "..\\..\\b\\y.htm"},
        {"/home/a/help/", "/home/a/Help/x.htm", "..\\Help\\x.htm"},  // Linux names differ by case
        {"/home/a\\help\\", "/home/a/help/x.htm", "x.htm"},          // either separator on input
        {"C:\\Docs\\help\\", "c:\\docs\\HELP\\t\\x.htm", "t\\x.htm"}, // Windows names do not
        {"C:\\a\\", "D:\\a\\x.htm", "D:\\a\\x.htm"},                 // another drive: unchanged
        {"/home/a/", "C:\\a\\x.htm", "C:\\a\\x.htm"},
        {"C:\\a\\", "/home/a/x.htm", "/home/a/x.htm"},
    };
    for (const PairCase& c : cases)
        EXPECT_EQ(RelativePath(QString::fromUtf8(c.base), QString::fromUtf8(c.path)), QString::fromUtf8(c.expected))
            << c.base << " -> " << c.path;
}

// Both sides name pages, so the base's own file name is dropped first: going from "a\\b\\y.htm" to
// "x.htm" climbs two folders and gives "../../x.htm". Links use slashes and keep their anchor.
// With no shared folder the whole path comes back with slashes, as in "D:/b/x.htm".
TEST(RelativeUrl, LinksPagesWithSlashes)
{
    const PairCase cases[] = {
        {"a\\y.htm", "b\\x.htm", "../b/x.htm"},
        {"a/y.htm", "a/x.htm", "x.htm"},
        {"y.htm", "sub\\x.htm#top", "sub/x.htm#top"},
        {"a\\b\\y.htm", "x.htm", "../../x.htm"},
        {"/home/a/help/t/", "/home/a/help/img/p.gif", "../img/p.gif"},
        {"a\\y.htm", "/home/a/x.htm", "/home/a/x.htm"},  // relative and absolute never mix
        {"C:\\a\\y.htm", "D:\\b\\x.htm", "D:/b/x.htm"},
        // Pages of one folder reach each other by name, whatever the root.
        {"C:\\a\\y.htm", "C:\\a\\x.htm", "x.htm"},
        {"\\\\srv\\y.htm", "\\\\srv\\x.htm", "x.htm"},
        {"c:y.htm", "c:x.htm", "x.htm"},
        {"/x.htm", "\\y.htm", "/y.htm"}, // a native and a stored path share no folder
    };
    for (const PairCase& c : cases)
        EXPECT_EQ(RelativeUrl(QString::fromUtf8(c.base), QString::fromUtf8(c.path)), QString::fromUtf8(c.expected))
            << c.base << " -> " << c.path;
}

// The cut is at the last hash. "page#2.htm" and "dir\\p#x.HTML" still stay whole, while
// "a.htm#b.htm" splits, and a leading hash gives an empty page.
TEST(SplitUrlAnchor, CutsAtTheLastHashUnlessItIsPartOfAFileName)
{
    struct Case {
        const char* url;
        const char* page;
        const char* anchor;
    } const cases[] = {
        {"a.htm#top", "a.htm", "top"},
        {"page#2.htm", "page#2.htm", ""},
        {"a.htm#b.htm", "a.htm", "b.htm"},
        {"a.htm", "a.htm", ""},
        {"a#b.htm#c", "a#b.htm", "c"},
        {"dir\\p#x.HTML", "dir\\p#x.HTML", ""},
        {"#top", "", "top"},
    };
    for (const Case& c : cases) {
        const TUrlAnchor parts = SplitUrlAnchor(QString::fromUtf8(c.url));
        EXPECT_EQ(parts.Page, QString::fromUtf8(c.page)) << c.url;
        EXPECT_EQ(parts.Anchor, QString::fromUtf8(c.anchor)) << c.url;
    }
    // StripAnchor drops both hashes and everything after them, leaving "a.htm".
    EXPECT_EQ(StripAnchor("a.htm#x#y"), "a.htm");
    EXPECT_EQ(StripAnchor("a.htm"), "a.htm");
}

// Slash, colon, space, backslash, star, quote, both angle brackets and bar each become one
// underscore. A question mark is kept, letters outside ASCII pass through, and an empty name falls
// back to the second argument.
TEST(SafeFileName, ReplacesCharactersNoFileSystemTakes)
{
    EXPECT_EQ(SafeFileName("a/b: c", "topic"), "a_b__c");
    EXPECT_EQ(SafeFileName("", "topic"), "topic");
    EXPECT_EQ(SafeFileName("\\*\"<>|?", "x"), "______?");
    EXPECT_EQ(SafeFileName("中文", "x"), "中文");
}

// WithTrailingSeparator appends the kind of separator the path already uses, and adds nothing when
// one is already there.
TEST(Slashes, TurnEverySeparator)
{
    EXPECT_EQ(ToSlashes("a\\b\\c"), "a/b/c");
    EXPECT_EQ(ToBackslashes("a/b/c"), "a\\b\\c");
    EXPECT_EQ(WithTrailingSeparator("/a"), "/a/");
    EXPECT_EQ(WithTrailingSeparator("/a/"), "/a/");
    EXPECT_EQ(WithTrailingSeparator("a\\b"), "a\\b\\");
}

// Each test gets its own QTemporaryDir, which is removed with the fixture. root() ends in a slash
// so names can be appended directly.
class PathsOnDisk : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString root() const { return dir.path() + u'/'; }
};

// Numbering starts at 1 after the bare name and skips every taken name: with topic.htm and
// topic1.htm present, the next is topic2.htm. UniqueFolderName only picks a name and creates
// nothing, as the last check shows.
TEST_F(PathsOnDisk, UniqueNamesSkipWhatExists)
{
    touch(root() + "topic.htm");
    touch(root() + "topic1.htm");
    EXPECT_EQ(UniqueFileName(root(), "topic", ".htm"), root() + "topic2.htm");
    EXPECT_EQ(UniqueFileName(root(), "other", ".htm"), root() + "other.htm");
    QDir().mkpath(root() + "template");
    EXPECT_EQ(UniqueFolderName(root(), "template", ""), root() + "template1");
    // A file takes a folder's name too: neither could be created over it.
    touch(root() + "template1");
    EXPECT_EQ(UniqueFolderName(root(), "template", ""), root() + "template2");
    EXPECT_FALSE(QFileInfo::exists(root() + "template2"));
}

// Each part of a stored path is matched against the folder without case, so "Topics\\Intro.htm"
// finds topics/intro.htm, and where two names differ only by case the exact one wins. ".." is
// resolved before matching. Matching stops at the first part not found and keeps the rest as
// written, and "%20" stays encoded here, unlike in NormalizePath.
TEST_F(PathsOnDisk, StoredPathsOfWindowsProjectsAreFoundWithoutCase)
{
    touch(root() + "topics/intro.htm");
    touch(root() + "Images/Logo.GIF");
    touch(root() + "exact/Twin.htm");
    touch(root() + "exact/twin.htm");

    EXPECT_EQ(ProjectFilePath(root(), "Topics\\Intro.htm"), root() + "topics/intro.htm");
    EXPECT_EQ(ProjectFilePath(root(), "images\\logo.gif"), root() + "Images/Logo.GIF");
    EXPECT_EQ(ProjectFilePath(root(), "exact\\twin.htm"), root() + "exact/twin.htm");
    EXPECT_EQ(ProjectFilePath(root(), "topics\\..\\Images\\logo.gif"), root() + "Images/Logo.GIF");
    // A name nothing matches keeps what was written; the found part is matched.
    EXPECT_EQ(ProjectFilePath(root(), "TOPICS\\New Page.htm"), root() + "topics/New Page.htm");
    EXPECT_EQ(ProjectFilePath(root(), "a%20b.htm"), root() + "a%20b.htm");
    EXPECT_EQ(ProjectFilePath(root(), ""), root());
    EXPECT_EQ(ProjectFilePath(root(), "C:\\x\\a.htm"), "C:\\x\\a.htm");
    // ResolveProjectPath finds an existing file through the same case-blind lookup.
    EXPECT_EQ(ResolveProjectPath(root(), "TOPICS\\INTRO.HTM"), root() + "topics/intro.htm");
}

// The placeholder stands for exactly the documents folder, compared with case; any other folder is
// left as it is.
TEST(DocumentsPlaceholder, RoundTripsExactlyTheDocumentsFolder)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(documents.isEmpty());
    EXPECT_EQ(DocumentsFolder(), documents);
    const QString path = documents + "/Quorix Projects/Project1";
    const QString shown = PathToDocumentsPlaceholder(path);
    EXPECT_EQ(shown, "<我的文档>/Quorix Projects/Project1");
    EXPECT_EQ(DocumentsPlaceholderToPath(shown), path);
    // Another folder that differs only in case is another folder here.
    const QString twin = documents.toUpper() + "/x";
    // Uppercasing leaves some folder names unchanged, such as names without letters; then the twin
    // would be the same folder, so the check is skipped.
    if (twin.left(documents.size()) != documents) {
        EXPECT_EQ(PathToDocumentsPlaceholder(twin), twin);
    }
    EXPECT_EQ(PathToDocumentsPlaceholder("/elsewhere/x"), "/elsewhere/x");
}
