// quorix-build PROJECT.qrx --spell, as a CI job runs it: the project's
// dictionary (Debian's en_US) and the user's word list.
#include "../app/BuildProgram.h"
#include "PageFiles.h"
#include "QtPrinting.h"
#include "TCustomDictionary.h"
#include "TQrx.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Wraps the body in a page that declares UTF-8 and saves it under the project folder, creating
// subfolders such as "topics" first.
void writePage(const QString& folder, const QString& name, const QString& body)
{
    const QString html = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                                        "<title>Titel</title></head><body>%1</body></html>")
                             .arg(body);
    QDir().mkpath(QFileInfo(folder + u'/' + name).absolutePath());
    // If this fails, the ASSERT ends only this helper and the project is built without the page.
    ASSERT_TRUE(SaveTextFile(html, folder + u'/' + name, EncodingUtf8));
}

// Two pages with one misspelt word each, Chinese captions, a script, a
// heading, a second topic on the first page and a page outside the table
// of contents with a typo of its own.
QString writeProject(const QString& folder)
{
    // "mispelled" is the page's one typo; "wrongg" sits inside a script and must not be reported,
    // and the Chinese caption must not be treated as a misspelt word.
    writePage(folder, QStringLiteral("intro.htm"),
              QStringLiteral("<h1>Introduction</h1><p>This page has a mispelled word.</p>"
                             "<p>图片说明：安装向导 Setup wizard</p><script>var wrongg = 1;</script>"));
    // "secnod" is the typo; "<b>sp</b>elling" reads as one correct word.
    writePage(folder, QStringLiteral("topics/usage.htm"),
              QStringLiteral("<p>The <b>sp</b>elling of the secnod page is checked too.</p><p>第二页</p>"));
    // "Nott" must stay unreported because this page is listed only outside the table of contents.
    writePage(folder, QStringLiteral("loose.htm"), QStringLiteral("<p>Nott in the contents.</p>"));
    TQrx project;
    project.RootDir = folder + u'/';
    project.Dictionary = QStringLiteral("en_US");
    TopicTree& tree = project.Tree();
    TLeftTreeData heading;
    // A heading with StatusNoLink has no page of its own, so it adds nothing to the check.
    heading.Status = StatusNoLink;
    TopicNode* chapter = tree.appendNode(project.tnTableOfContents, QStringLiteral("Chapter"), heading);
    TLeftTreeData intro;
    intro.Url = QStringLiteral("intro.htm");
    tree.appendNode(chapter, QStringLiteral("Intro"), intro);
    // A second topic pointing into the same page: the expected report has one line for intro.htm,
    // so the page is checked only once.
    intro.Url = QStringLiteral("intro.htm#setup");
    tree.appendNode(chapter, QStringLiteral("Setup"), intro);
    TLeftTreeData usage;
    // The URL is stored with a Windows backslash, and the report shows it in that form.
    usage.Url = QStringLiteral("topics\\usage.htm");
    tree.appendNode(project.tnTableOfContents, QStringLiteral("Usage"), usage);
    TLeftTreeData loose;
    loose.Url = QStringLiteral("loose.htm");
    // Pages out of the table of contents hang under their own node of the tree, not under
    // tnTableOfContents.
    tree.appendNode(project.Tree().pagesOutOfToc(), QStringLiteral("Loose"), loose);
    const QString file = folder + QStringLiteral("/spell.qrx");
    project.SaveToIni(file);
    return file;
}

} // namespace

TEST(SpellCommand, ReportsTheMisspeltWordsOfTheContentsUntilTheyAreTheUsersOwn)
{
    QTemporaryDir dir;
    const QString projectFile = writeProject(dir.filePath(QStringLiteral("help")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the per-user data folder into the temporary directory, so the build reads the user's
    // list from data/Brellan/Quorix/custom.dic there, and never the real user's list.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));

    // Exit code 1 means the check ran and found misspellings. Each misspelling is printed on
    // stdout as "page: word: " followed by suggestions.
    const BuildRun run = runBuild({projectFile, "--spell"}, environment);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    // The first line belongs to intro.htm, and the second line to usage.htm.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("intro.htm: mispelled: "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("misspelled"))) << "the engine's suggestions follow";
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("topics\\usage.htm: secnod: "))) << lines[1].toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    TCustomDictionary custom(dir.filePath(QStringLiteral("data/Brellan/Quorix/custom.dic")));
    // The capitalised "Mispelled" is stored lower-cased, so it covers the page's "mispelled"; with
    // both words in the list the run succeeds with no output.
    ASSERT_TRUE(custom.Add(QStringLiteral("Mispelled")));
    ASSERT_TRUE(custom.Add(QStringLiteral("secnod")));
    const BuildRun clean = runBuild({projectFile, "--spell"}, environment);
    EXPECT_EQ(clean.exitCode, 0) << clean.out.toStdString() << clean.err.toStdString();
    EXPECT_TRUE(clean.out.isEmpty()) << clean.out.toStdString();
}

// Exit code 2 stands for a check that could not be made, so a CI job cannot mistake it for the
// code 0 of a clean run or the code 1 of a run with misspellings.
TEST(SpellCommand, WhatCannotBeCheckedIsNeverAPass)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("help"));
    const QString projectFile = writeProject(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    TCustomDictionary custom(dir.filePath(QStringLiteral("data/Brellan/Quorix/custom.dic")));
    // With both typos on the user's list, only the broken setup below could make a run fail.
    ASSERT_TRUE(custom.Add(QStringLiteral("mispelled")));
    ASSERT_TRUE(custom.Add(QStringLiteral("secnod")));

    // A page of the contents gone.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/topics/usage.htm")));
    // The missing page is named on stderr in the form the project stores it, with its backslash.
    const BuildRun missingPage = runBuild({projectFile, "--spell"}, environment);
    EXPECT_EQ(missingPage.exitCode, 2);
    EXPECT_TRUE(missingPage.err.contains(QStringLiteral("topics\\usage.htm"))) << missingPage.err.toStdString();

    // A dictionary this system does not have.
    TQrx project;
    // The project is loaded and saved again with only the dictionary changed; usage.htm is still
    // missing, and the test checks only that the message names the dictionary.
    project.ReadFromIni(projectFile);
    project.Dictionary = QStringLiteral("xx_NONE");
    project.SaveToIni(projectFile);
    const BuildRun noDictionary = runBuild({projectFile, "--spell"}, environment);
    EXPECT_EQ(noDictionary.exitCode, 2);
    EXPECT_TRUE(noDictionary.err.contains(QStringLiteral("\"xx_NONE\" was not found"))) << noDictionary.err.toStdString();

    // The project file itself does not exist; the test checks only that the exit code is 2 and
    // that stderr says something.
    const BuildRun noProject = runBuild({dir.filePath(QStringLiteral("none.qrx")), "--spell"}, environment);
    EXPECT_EQ(noProject.exitCode, 2);
    EXPECT_FALSE(noProject.err.isEmpty());
}
