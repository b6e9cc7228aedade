#pragma once

#include "TOptionsFile.h"

#include <QString>
#include <QStringList>

// The desktop folders external editors are detected in: the XDG config
// and data folders, most important first.
struct TDesktopFolders {
    QStringList ConfigDirs;
    QStringList DataDirs;
    static TDesktopFolders ForUser();
};

// The MIME type the desktop files pages of an extension under (".htm").
QString MimeTypeOfExtension(const QString& extension);

// Appends the command lines of the programs the desktop associates with
// files of `extension`, in the desktop's order (duplicates possible).
void DetectEditorsFor(const QString& extension, QStringList& list, const TDesktopFolders& folders);

// Whether the program a command line runs is there.
bool EditorProgramExists(const QString& commandLine);

// Rewrites the "ExternalEditor" section from detection for ".htm", ".html"
// and ".txt": every program that is there, sorted, once; the default is the
// first of the known HTML editors among them, else the desktop's first
// program for ".htm". The caller saves the file.
void RebuildExternalEditors(TOptionsFile& file, const TDesktopFolders& folders);
