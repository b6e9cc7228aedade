#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// "quorix-build --import FILE.chm TARGET-FOLDER [--extract] [--language ID]
// [--title T]" and "quorix-build --import FILE.hhp": existing help made a
// project, whose path is printed, so help can be converted in a script.

QString ImportProjectUsage();
// Whether the arguments (after the program name) ask for this command.
bool IsImportProjectCommand(const QStringList& args);
// Runs the command: the project file's path on `out`, progress and errors
// on `err`. 0 when the project was written, 1 when it could not be (an
// unreadable help file, no contents, an existing project file), 2 for
// wrong arguments.
int RunImportProjectCommand(const QStringList& args, QTextStream& out, QTextStream& err);
