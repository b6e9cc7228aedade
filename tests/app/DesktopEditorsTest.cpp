// External editors: the programs the desktop associates with HTML pages, and
// a stand-in editor started the way the page panel starts one.
#include "DesktopEditors.h"
#include "ExternalEditorCommand.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Creates the parent folders first. A failed ASSERT here returns only from this helper, not from
// the calling test.
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A minimal desktop entry with a localized Name[de] beside Name; the expected names show that
// plain Name is used. Passing "" for more leaves out the MimeType line.
QByteArray Entry(const QByteArray& name, const QByteArray& exec, const QByteArray& more = "MimeType=text/html;\n")
{
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nName[de]=Anders\nExec=" + exec + "\n" + more;
}

TEST(DesktopEditors, ExecFieldCodesBecomeThePagePlaceholder)
{
    // The %U, %u, %F and %f codes become %1; %i, %c and %k are dropped and %% becomes %. For
    // example, "app %i %c %k --rate=100%%" gives "app --rate=100%".
    const struct {
        const char* exec;
        const char* line;
    } cases[] = {
        {"gedit %U", "gedit %1"},
        {"kate -b %f", "kate -b %1"},
        {"bluefish %F --icon", "bluefish %1 --icon"},
        {"\"/opt/My Editor/edit\" %u", "\"/opt/My Editor/edit\" %1"},
        {"app %i %c %k --rate=100%%", "app --rate=100%"},
        {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopExecCommandLine(QString::fromUtf8(c.exec)), QString::fromUtf8(c.line)) << c.exec;
}

// A user's defaults before the system's, added associations next, then
// every other application that declares the type, by name.
TEST(DesktopEditors, TheDesktopsOrderWithoutRemovedHiddenOrMissingPrograms)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString userConfig = dir.filePath("config");
    const QString systemConfig = dir.filePath("etc");
    const QString userData = dir.filePath("data");
    const QString systemData = dir.filePath("usr");
    Write(userConfig + "/mimeapps.list", "[Default Applications]\ntext/html=bluefish.desktop;\n"
                                         "[Removed Associations]\ntext/html=firefox.desktop;\n");
    // gone.desktop has no file anywhere, so it must not appear in the result.
    Write(systemConfig + "/mimeapps.list", "[Default Applications]\ntext/html=gnome-gedit.desktop;gone.desktop\n"
                                           "[Added Associations]\ntext/html=notes.desktop;\n");
    Write(userData + "/applications/bluefish.desktop", Entry("Bluefish", "bluefish %F"));
    // The user's own entry hides the system's of the same id.
    Write(userData + "/applications/gnome-gedit.desktop", Entry("Text Editor", "gedit %U"));
    // Under gnome/, this entry's id is gnome-gedit.desktop, the same id as the user's file, so
    // "Old gedit" is expected to be hidden.
    Write(systemData + "/applications/gnome/gedit.desktop", Entry("Old gedit", "gedit-old %U"));
    // Associated, though it does not declare the type itself.
    Write(systemData + "/applications/notes.desktop", Entry("Notes", "notes %f", ""));
    Write(systemData + "/applications/firefox.desktop", Entry("Firefox", "firefox %u"));
    Write(systemData + "/applications/amaya.desktop", Entry("amaya", "amaya %f"));
    Write(systemData + "/applications/zed.desktop", Entry("Zed", "zed %f"));
    // Hidden=true and a missing TryExec program each keep an entry out, even though both declare
    // text/html.
    Write(systemData + "/applications/hidden.desktop", Entry("Hidden", "hidden %f", "MimeType=text/html;\nHidden=true\n"));
    Write(systemData + "/applications/missing.desktop",
          Entry("Missing", "missing %f", "MimeType=text/html;\nTryExec=/no/such/program\n"));
    Write(systemData + "/applications/viewer.desktop", Entry("Picture viewer", "view %f", "MimeType=image/png;\n"));

    // Config and data folders are given user first, which decides both the default order and which
    // entry wins for an id.
    const QList<TDesktopEditor> editors
        = DesktopHtmlEditors({userConfig, systemConfig}, {userData, systemData});
    // Firefox declares text/html but is removed by the user, so it is absent. "amaya" precedes
    // "Zed", so the remaining programs are ordered by name regardless of case.
    const QList<TDesktopEditor> expected = {
        {"Bluefish", "bluefish %1", "bluefish.desktop"},
        {"Text Editor", "gedit %1", "gnome-gedit.desktop"},
        {"Notes", "notes %1", "notes.desktop"},
        {"amaya", "amaya %1", "amaya.desktop"},
        {"Zed", "zed %1", "zed.desktop"},
    };
    ASSERT_EQ(editors.size(), expected.size());
    for (qsizetype n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(editors[n].Name, expected[n].Name) << n;
        EXPECT_EQ(editors[n].CommandLine, expected[n].CommandLine) << n;
        EXPECT_EQ(editors[n].DesktopId, expected[n].DesktopId) << n;
    }
}

// A stand-in editor records the arguments it was started with: the page is
// one argument whatever its path holds, the switches around it kept.
TEST(DesktopEditors, AStandInEditorGetsThePageAsOneArgument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The space in the script's name checks that the quoted program path survives.
    const QString editor = dir.filePath("my editor.sh");
    // The script prints each argument on its own line to a temporary file and then moves it, so
    // the .args file appears complete and polling never reads it half written.
    Write(editor, "#!/bin/sh\nout=\"$0.args\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\"\n"
                  "mv \"$out.tmp\" \"$out\"\n");
    ASSERT_TRUE(QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString pages[] = {
        dir.filePath("my help/page one.htm"),
        dir.filePath("quoted \"name\" it's.htm"),
        dir.filePath("帮助/概述 ü.htm"),
    };
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        // Removes the previous page's output, so the wait below sees only this run's file.
        QFile::remove(editor + ".args");
        // %1 sits inside double quotes in the template, yet a page name containing double quotes
        // must still arrive as one argument.
        const QStringList command = ExternalEditorCommand("\"" + editor + "\" --line 3 \"%1\" -n", page);
        ASSERT_FALSE(command.isEmpty());
        ASSERT_TRUE(QProcess::startDetached(command.front(), command.mid(1)));
        // startDetached does not wait, so the file is polled every 10 ms for up to 30 s.
        QDeadlineTimer deadline(30000);
        while (!QFile::exists(editor + ".args") && !deadline.hasExpired())
            QThread::msleep(10);
        QFile args(editor + ".args");
        ASSERT_TRUE(args.open(QIODevice::ReadOnly)) << "the stand-in editor did not run";
        // SkipEmptyParts drops the empty piece after the final newline.
        EXPECT_EQ(QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts),
                  QStringList({"--line", "3", page, "-n"}));
    }
}

// The drop-down names an editor as its desktop entry does, whatever
// switches its command line holds; a program that is not there is not offered.
TEST(DesktopEditors, AnEditorIsNamedByTheDesktopEntryOfItsProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath("my edit");
    Write(program, "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Fields in order: name, command line, desktop id, icon.
    const QList<TDesktopEditor> known = {{"Web Editor", "\"" + program + "\" %1", "web.desktop", "web-editor"}};
    const struct {
        QString commandLine;
        QString description; // empty: not there
        QString icon;
    } cases[] = {
        {"\"" + program + "\" %1", "Web Editor", "web-editor"},
        {"\"" + program + "\" --new-window \"%1\"", "Web Editor", "web-editor"},
        {"sh -e", "sh", "sh"},
        {dir.filePath("missing") + " %1", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine.toStdString());
        const TExternalProgram found = DescribeExternalProgram(c.commandLine, known);
        // The path is empty exactly when no description is expected.
        EXPECT_EQ(found.Path.isEmpty(), c.description.isEmpty());
        EXPECT_EQ(found.Description, c.description);
        EXPECT_EQ(found.Icon, c.icon);
    }
}

} // namespace
