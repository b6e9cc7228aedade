/*
 * Finds the desktop's editors for HTML and text files. Extensions map to MIME types, and
 * DesktopEditorsFor lists the command lines registered in the config and data folders.
 * RebuildExternalEditors merges and sorts those lines and keeps the ones whose program exists. It
 * picks a default and rewrites the ExternalEditor section of the options file as Editor0 to
 * EditorN-1, Default and Count.
 */
#include "EditorDetection.h"

#include "DesktopEditors.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

TDesktopFolders TDesktopFolders::ForUser()
{
    // The user's standard config and data locations, in the order QStandardPaths gives them.
    return {QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation),
            QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)};
}

QString MimeTypeOfExtension(const QString& extension)
{
    // The match ignores case, so ".HTM" also gives text/html; any other extension gives an empty
    // type, for which DetectEditorsFor adds nothing.
    const QString e = extension.toLower();
    if (e == QLatin1String(".htm") || e == QLatin1String(".html"))
        return QStringLiteral("text/html");
    if (e == QLatin1String(".txt"))
        return QStringLiteral("text/plain");
    return QString();
}

void DetectEditorsFor(const QString& extension, QStringList& list, const TDesktopFolders& folders)
{
    const QString type = MimeTypeOfExtension(extension);
    if (type.isEmpty())
        return;
    for (const TDesktopEditor& editor : DesktopEditorsFor(type, folders.ConfigDirs, folders.DataDirs))
        list.append(editor.CommandLine);
}

bool EditorProgramExists(const QString& commandLine)
{
    // A program counts as present when DescribeExternalProgram resolves a non-empty Path for it.
    return !DescribeExternalProgram(commandLine, {}).Path.isEmpty();
}

void RebuildExternalEditors(TOptionsFile& file, const TDesktopFolders& folders)
{
    QStringList detected;
    // ".htm" and ".html" both map to text/html, so their editors arrive twice; the loop below
    // keeps the first spelling of each line, ignoring case.
    for (const char* extension : {".htm", ".html", ".txt"})
        DetectEditorsFor(QString::fromLatin1(extension), detected, folders);
    QStringList candidates;
    for (const QString& line : std::as_const(detected))
        if (!candidates.contains(line, Qt::CaseInsensitive))
            candidates.append(line);
    std::sort(candidates.begin(), candidates.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList written;
    for (const QString& line : std::as_const(candidates))
        if (EditorProgramExists(line))
            written.append(line);

    // The editors the default goes to first, where one is there; then the
    // desktop's own first choice for pages.
    QString chosen;
    // The names are tried in this order, and each is matched as a lowercase substring of a written
    // line; the first name that matches any line wins.
    for (const char* known : {"winword.exe", "dreamweaver.exe", "frontpg.exe", "notepad.exe", "bluefish"}) {
        for (const QString& line : std::as_const(written)) {
            if (line.toLower().contains(QLatin1String(known))) {
                chosen = line;
                break;
            }
        }
        if (!chosen.isEmpty())
            break;
    }
    if (chosen.isEmpty()) {
        // Falls back to detected, which keeps the desktop's own order, unlike the sorted written
        // list.
        for (const QString& line : std::as_const(detected)) {
            if (written.contains(line)) {
                chosen = line;
                break;
            }
        }
    }

    const QString section = QStringLiteral("ExternalEditor");
    // Erasing first drops entries left from a longer list, e.g. Editor3 and Editor4 after five
    // editors shrink to three.
    file.EraseSection(section);
    for (int n = 0; n < written.size(); ++n)
        file.WriteString(section, QStringLiteral("Editor") + QString::number(n), written[n]);
    // With no editor written, there is no Default key, and Count is 0.
    if (!chosen.isEmpty())
        file.WriteString(section, QStringLiteral("Default"), chosen);
    file.WriteInteger(section, QStringLiteral("Count"), int(written.size()));
}
