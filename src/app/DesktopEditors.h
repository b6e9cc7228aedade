#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Programs the desktop knows for HTML pages, as external editors: from the
// MIME associations ("mimeapps.list") and the applications' ".desktop" files.
struct TDesktopEditor {
    QString Name;        // what the menu shows ("Edit with " + Name)
    QString CommandLine; // the desktop entry's Exec, "%1" for the page
    QString DesktopId;   // "org.gnome.gedit.desktop"
    QString Icon;        // the entry's icon: a theme name or a file
    bool operator==(const TDesktopEditor&) const = default;
};

// The programs for "text/html" in the desktop's order: the defaults, the
// added associations, then every other application that declares the type
// (by name); removed associations, hidden entries and entries whose TryExec
// program is missing are left out. The folders are those of the XDG base
// directories, most important first.
QList<TDesktopEditor> DesktopHtmlEditors(const QStringList& configDirs, const QStringList& dataDirs);
// The same for this user's desktop.
QList<TDesktopEditor> DesktopHtmlEditors();
// The same rules for any MIME type ("text/plain").
QList<TDesktopEditor> DesktopEditorsFor(const QString& mimeType, const QStringList& configDirs,
                                        const QStringList& dataDirs);
QList<TDesktopEditor> DesktopEditorsFor(const QString& mimeType);

// What an external editor's command line runs, as the drop-down shows it.
struct TExternalProgram {
    QString Path;        // the program found, empty when it is not there
    QString Description; // the desktop entry's name, else the program's file name
    QString Icon;        // the desktop entry's icon, else the program's file name
};
// The program of `commandLine`, named as `known` (desktop entries) name it
// when one of them runs the same program.
TExternalProgram DescribeExternalProgram(const QString& commandLine, const QList<TDesktopEditor>& known);

// A desktop entry's Exec line as an external editor's command line: the
// file and URL field codes become "%1", "%%" a "%", the others go.
QString DesktopExecCommandLine(const QString& exec);
