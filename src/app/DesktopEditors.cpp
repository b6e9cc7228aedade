/*
 * Lists the desktop programs that open a MIME type and names the program an external editor's
 * command line runs. The reading starts at mimeapps.list files: their default and added
 * associations give ordered desktop ids, and their removed associations give ids to drop. Those
 * ids are then matched against the .desktop files found under each data folder's "applications".
 * Every other application entry that declares the type follows the associated ones, sorted by
 * name. DescribeExternalProgram resolves a command line to a file on disk and takes its caption
 * and icon from the first entry that runs the same program.
 */
#include "DesktopEditors.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>
#include <algorithm>

namespace {

// The keys of one group of an ini-style file ("[Desktop Entry]"); the
// first value of a key wins, as the format says.
QHash<QString, QString> ReadGroup(const QString& path, const QString& group)
{
    // A file that cannot be opened gives an empty hash, so a missing mimeapps.list or .desktop
    // file simply adds nothing.
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Any line starting with '[' is a group header: it switches reading on for the wanted
        // group and off for every other one. A group that appears twice is read both times, and
        // the first value of a key still wins.
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Comment lines, lines without '=' and lines whose key would be empty ("=x", where equals
        // is 0) are skipped.
        if (!inGroup || line.startsWith(QLatin1Char('#')) || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    return keys;
}

QStringList DesktopIds(const QString& list)
{
    // Empty parts are dropped twice: once by the split, and again after trimming, so "a.desktop;
    // ;b.desktop" gives two ids.
    QStringList ids = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& id : ids)
        id = id.trimmed();
    ids.removeAll(QString());
    return ids;
}

// Desktop files by their id: a file in a sub-folder "a/b.desktop" is
// "a-b.desktop"; the first folder that has an id wins.
QHash<QString, QString> DesktopFiles(const QStringList& dataDirs, QStringList* order)
{
    QHash<QString, QString> files;
    for (const QString& dataDir : dataDirs) {
        const QString applications = QDir(dataDir).filePath(QStringLiteral("applications"));
        QDirIterator it(applications, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        QStringList found;
        while (it.hasNext())
            found.append(it.next());
        // Sorting each folder's paths makes the ids and their order the same on every run,
        // whatever order the file system lists them in.
        std::sort(found.begin(), found.end());
        for (const QString& path : found) {
            // The id is the path below "applications" with '/' made '-': "kde4/kate.desktop"
            // becomes "kde4-kate.desktop".
            const QString id = QDir(applications).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            // Folders come most important first, so an id already seen in an earlier folder
            // shadows the same id in a later one, and `order` records each id once, in first-seen
            // order.
            if (!files.contains(id)) {
                files.insert(id, path);
                order->append(id);
            }
        }
    }
    return files;
}

} // namespace

QString DesktopExecCommandLine(const QString& exec)
{
    QString line;
    for (qsizetype n = 0; n < exec.size(); ++n) {
        // A '%' that is the last character has no code after it and is kept as it is.
        if (exec[n] != QLatin1Char('%') || n + 1 == exec.size()) {
            line += exec[n];
            continue;
        }
        const QChar code = exec[++n];
        if (code == QLatin1Char('%'))
            line += QLatin1Char('%');
        else if (QStringLiteral("fFuU").contains(code))
            line += QStringLiteral("%1");
        // %i, %c, %k and the deprecated codes give nothing.
    }
    // simplified() closes the gaps left by dropped codes. For example, "gedit %U %i" becomes
    // "gedit %1 " and then "gedit %1". Several file codes each give a "%1".
    return line.simplified();
}

QList<TDesktopEditor> DesktopEditorsFor(const QString& mimeType, const QStringList& configDirs,
                                        const QStringList& dataDirs)
{
    // Associations: the config folders first, then "applications" of the data folders.
    QStringList lists;
    for (const QString& dir : configDirs)
        lists.append(QDir(dir).filePath(QStringLiteral("mimeapps.list")));
    for (const QString& dir : dataDirs)
        lists.append(QDir(dir).filePath(QStringLiteral("applications/mimeapps.list")));
    QStringList ids;
    QSet<QString> removed;
    // Every list's defaults come before any list's added associations, and a repeated id keeps its
    // first place.
    for (const QString& group : {QStringLiteral("Default Applications"), QStringLiteral("Added Associations")})
        for (const QString& list : lists)
            for (const QString& id : DesktopIds(ReadGroup(list, group).value(mimeType)))
                if (!ids.contains(id))
                    ids.append(id);
    // Removals from any list apply to all ids, whichever list associated them.
    for (const QString& list : lists)
        for (const QString& id : DesktopIds(ReadGroup(list, QStringLiteral("Removed Associations")).value(mimeType)))
            removed.insert(id);

    QStringList allIds;
    const QHash<QString, QString> files = DesktopFiles(dataDirs, &allIds);
    QList<TDesktopEditor> declaring;
    QList<TDesktopEditor> editors;
    QSet<QString> taken;
    // Returns false for an id with no file, an id already removed or taken, a hidden entry, a
    // non-Application entry (a missing Type counts as Application), an entry without Exec, or an
    // entry whose TryExec is found neither on PATH nor as an executable path. Otherwise it fills
    // `editor`, taking the Name or else the id, and reports whether the entry declares the type or
    // is associated with it.
    const auto entry = [&](const QString& id, TDesktopEditor* editor) {
        const auto file = files.constFind(id);
        if (file == files.cend() || removed.contains(id) || taken.contains(id))
            return false;
        const QHash<QString, QString> keys = ReadGroup(file.value(), QStringLiteral("Desktop Entry"));
        const QString tryExec = keys.value(QStringLiteral("TryExec"));
        if (keys.value(QStringLiteral("Hidden")) == QLatin1String("true")
            || keys.value(QStringLiteral("Type"), QStringLiteral("Application")) != QLatin1String("Application")
            || keys.value(QStringLiteral("Exec")).isEmpty()
            || (!tryExec.isEmpty() && QStandardPaths::findExecutable(tryExec).isEmpty()
                && !QFileInfo(tryExec).isExecutable()))
            return false;
        *editor = {keys.value(QStringLiteral("Name"), id), DesktopExecCommandLine(keys.value(QStringLiteral("Exec"))),
                   id, keys.value(QStringLiteral("Icon"))};
        return DesktopIds(keys.value(QStringLiteral("MimeType"))).contains(mimeType) || ids.contains(id);
    };
    // The associated ids are taken first, in association order, so the defaults lead the result.
    for (const QString& id : std::as_const(ids)) {
        TDesktopEditor editor;
        if (entry(id, &editor)) {
            editors.append(editor);
            taken.insert(id);
        }
    }
    // The second pass walks every known file. The ids taken above are skipped, so it only adds
    // entries that declare the type themselves.
    for (const QString& id : std::as_const(allIds)) {
        TDesktopEditor editor;
        if (entry(id, &editor)) {
            declaring.append(editor);
            taken.insert(id);
        }
    }
    // The sort is stable, so entries whose names compare equal keep their folder order. Only the
    // declaring entries are sorted; the associated ones keep the desktop's order.
    std::stable_sort(declaring.begin(), declaring.end(), [](const TDesktopEditor& a, const TDesktopEditor& b) {
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
    return editors + declaring;
}

QList<TDesktopEditor> DesktopHtmlEditors(const QStringList& configDirs, const QStringList& dataDirs)
{
    return DesktopEditorsFor(QStringLiteral("text/html"), configDirs, dataDirs);
}

QList<TDesktopEditor> DesktopEditorsFor(const QString& mimeType)
{
    return DesktopEditorsFor(mimeType, QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation),
                             QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
}

QList<TDesktopEditor> DesktopHtmlEditors()
{
    return DesktopEditorsFor(QStringLiteral("text/html"));
}

namespace {

// The program a command line runs, as found (symbolic links kept).
QString ProgramPath(const QString& commandLine)
{
    // The command line is split the way QProcess splits it, so a quoted path with spaces, such as
    // "\"/opt/My Editor/edit\" %1", stays one word.
    const QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        return QString();
    const QFileInfo program(words.front());
    // An absolute path counts only if it is an existing executable file. Any other first word is
    // looked up on PATH.
    if (program.isAbsolute())
        return program.isFile() && program.isExecutable() ? program.absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(words.front());
}

bool SameProgram(const QString& a, const QString& b)
{
    // Canonical paths resolve symbolic links, so a link and its target count as the same program.
    // Empty paths never match.
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

} // namespace

TExternalProgram DescribeExternalProgram(const QString& commandLine, const QList<TDesktopEditor>& known)
{
    TExternalProgram program;
    program.Path = ProgramPath(commandLine);
    if (program.Path.isEmpty())
        return program;
    for (const TDesktopEditor& editor : known) {
        // An entry matches either by an identical command line or by running the same file. The
        // first match in `known` decides the caption and icon.
        if (editor.CommandLine == commandLine || SameProgram(ProgramPath(editor.CommandLine), program.Path)) {
            program.Description = editor.Name;
            program.Icon = editor.Icon;
            return program;
        }
    }
    // With no matching entry, the file name serves as both caption and icon name: "/opt/My
    // Editor/edit" gives "edit".
    program.Description = QFileInfo(program.Path).fileName();
    program.Icon = program.Description;
    return program;
}
