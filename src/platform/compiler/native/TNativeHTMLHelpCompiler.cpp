/*
 * Compiles an HTML Help project into a help file in one pass. CompileHHP reads the project, adds
 * the contents file, index file and listed files to a container writer under names checked by
 * StoredName and IsOwnTable, and records each HTML page as a topic. It then builds the help's own
 * tables from those topics: full-text index, keyword links, index header, topic and URL tables,
 * context map, windows, strings and #SYSTEM, ordered so that every table adding to the shared
 * string table runs before the strings are stored. Only then does it write the container through a
 * save file, so a failure or cancel leaves an earlier help file in place.
 */
#include "TNativeHTMLHelpCompiler.h"

#include "ChmContextMap.h"
#include "ChmFullTextIndex.h"
#include "ChmIndexHeader.h"
#include "ChmKeywordLinks.h"
#include "ChmSitemap.h"
#include "CodePages.h"
#include "Languages.h"
#include "ChmSystemFile.h"
#include "ChmTopicTables.h"
#include "ChmWindowsFile.h"
#include "Paths.h"
#include "QuorixError.h"
#include "TChmContainerWriter.h"
#include "TChmStringTable.h"
#include "THhpProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

namespace {

// Used when the project sets no language.
constexpr quint32 DefaultLanguageId = 0x0409;
// Longer names would not fit a directory chunk of the help file.
constexpr qsizetype MaxStoredNameLength = 1024;
// How many pages go in between two progress lines.
constexpr int ProgressEvery = 500;

// The help file's own tables, which no project file may replace.
const QByteArray TopicsTable("/#TOPICS");
const QByteArray UrlTable("/#URLTBL");
const QByteArray UrlStrings("/#URLSTR");
const QByteArray ContextTable("/#IVB");
const QByteArray StringsTable("/#STRINGS");
const QByteArray SystemTable("/#SYSTEM");
const QByteArray WindowsTable("/#WINDOWS");
const QByteArray FullTextIndex("/$FIftiMain");
const QByteArray IndexHeader("/#IDXHDR");
const QByteArray KeywordLinks("/$WWKeywordLinks/");
const QByteArray AssociativeLinks("/$WWAssociativeLinks/");

// Compares without case, as readers look names up; the two link folders match by prefix, so any
// file below them is refused too.
bool IsOwnTable(const QByteArray& name)
{
    for (const QByteArray& table : {TopicsTable, UrlTable, UrlStrings, ContextTable, StringsTable, SystemTable,
                                    WindowsTable, FullTextIndex, IndexHeader})
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    const QByteArray lower = name.toLower();
    return lower.startsWith(KeywordLinks.toLower()) || lower.startsWith(AssociativeLinks.toLower());
}

// The folder ends in "/", so the names read as "/$WWKeywordLinks/BTree" and so on.
void AddLinkTables(TChmContainerWriter& container, const QByteArray& folder, const TChmLinkTables& tables)
{
    container.AddFile(folder + "BTree", tables.BTree);
    container.AddFile(folder + "Data", tables.Data);
    container.AddFile(folder + "Map", tables.Map);
    container.AddFile(folder + "Property", tables.Property);
}

// The window the help opens in: the one the project names, else its first.
QByteArray DefaultWindowName(const THhpProject& project, QStringList& warnings)
{
    const QByteArray named = project.Option("Default Window");
    // The match ignores case but returns the spelling [WINDOWS] gives the window.
    for (const auto& window : project.Windows)
        if (!named.isEmpty() && window.first.compare(named, Qt::CaseInsensitive) == 0)
            return window.first;
    const QByteArray first = project.Windows.isEmpty() ? QByteArray() : project.Windows.front().first;
    if (!named.isEmpty())
        warnings.append(first.isEmpty()
                            ? QStringLiteral("the default window \"%1\" is not defined in [WINDOWS].")
                                  .arg(QString::fromUtf8(named))
                            : QStringLiteral("the default window \"%1\" is not defined in [WINDOWS]; the help "
                                             "opens in \"%2\".")
                                  .arg(QString::fromUtf8(named), QString::fromUtf8(first)));
    // With no windows defined the named one is still returned after its warning, so #SYSTEM names
    // it; with no option and no windows the result is empty.
    return first.isEmpty() ? named : first;
}

// The name a project path has inside the help file ("/topics/intro.htm"):
// "/" separators, no "." or ".." parts; empty when it leaves the project's
// folder.
QByteArray StoredName(QString path)
{
    // Backslashes become slashes before cleanPath, so "topics\.\intro.htm" gives
    // "/topics/intro.htm" while "..\x.htm" gives "../x.htm" and is refused, as are absolute paths.
    path = QDir::cleanPath(path.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (path.isEmpty() || path == QLatin1String(".") || path.startsWith(QLatin1String("../"))
        || path == QLatin1String("..") || QDir::isAbsolutePath(path))
        return QByteArray();
    return '/' + path.toUtf8();
}

// A path as the project writes it: UTF-8, or else the help's code page (as
// HTML Help Workshop projects do), so that every name is stored as UTF-8.
QString ProjectText(const QByteArray& bytes, int codePage)
{
    QString text;
    if (DecodeValidUtf8(bytes, text))
        return text;
    // Code page 0, or one the platform cannot decode, falls back to Latin-1, which maps each byte
    // to one character so no byte is lost.
    return codePage != 0 && CodePageAvailable(codePage) ? AnsiToText(bytes, codePage) : QString::fromLatin1(bytes);
}

} // namespace

TCompileResult TNativeHTMLHelpCompiler::CompileHHP(const QString& hhpFile, const LogCallback& log,
                                                   const ProgressCallback& progress)
{
    TCompileResult result;
    bool canceled = false;
    // A false return from progress only sets canceled; the compile stops at its next check of it,
    // not inside a step.
    const auto report = [&](const QString& line) {
        if (log)
            log(line);
        if (progress && !progress(line))
            canceled = true;
    };
    // Called only on paths that stop before Succeeded is set, which happens at the very end.
    const auto fail = [&](const QString& message) {
        result.Message = message;
        if (log)
            log(message);
        return result;
    };

    THhpProject project;
    try {
        project = THhpProject::Read(hhpFile);
    } catch (const EQuorixError& error) {
        return fail(error.message());
    }
    const QByteArray compiledFile = project.Option("Compiled file");
    if (compiledFile.isEmpty())
        return fail(QStringLiteral("The HTML Help project \"%1\" names no compiled file.").arg(hhpFile));
    result.CompiledFile = ProjectFilePath(project.Folder, QString::fromUtf8(compiledFile));
    const QFileInfo target(result.CompiledFile);
    // Decided before anything is written, so every failure message says whether an earlier help
    // file is still in place.
    const QString unchanged = target.exists()
        ? QStringLiteral(" \"%1\" was left as it was.").arg(result.CompiledFile)
        : QStringLiteral(" No help file was written.");

    report(QStringLiteral("Compiling %1").arg(result.CompiledFile));
    for (const QString& warning : project.Warnings)
        report(QStringLiteral("Warning: ") + warning);

    const quint32 languageId = project.LanguageId(DefaultLanguageId);
    const int codePage
        = LanguageTable().GetCodepageById(QStringLiteral("0x%1").arg(languageId, 4, 16, QLatin1Char('0')));
    // Every project path goes through this, so stored names and messages decode it the same way.
    const auto text = [codePage](const QByteArray& bytes) { return ProjectText(bytes, codePage); };
    TChmContainerWriter container(languageId);
    // Stored names by their folded form: readers look names up without case.
    QHash<QByteArray, QByteArray> storedNames;
    QList<TChmTopic> topics;
    QList<QByteArray> topicPages; // the bytes of each topic's page
    // Canonical paths of the files read, which the help file must not replace.
    QSet<QString> sources = {QFileInfo(hhpFile).canonicalFilePath()};
    // Counts files actually stored, for the progress lines and the final line; skipped and
    // repeated files are not counted.
    int added = 0;
    // Adds a project file under its stored name; an empty name when it was not
    // added. `read`, when given, receives the bytes read.
    const auto add = [&](const QByteArray& projectPath, const char* what, QByteArray* read = nullptr) {
        const QByteArray name = StoredName(text(projectPath));
        if (name.isEmpty()) {
            report(QStringLiteral("Warning: the %1 \"%2\" is outside the project's folder; it was left out.")
                       .arg(QLatin1String(what), text(projectPath)));
            return QByteArray();
        }
        if (name.size() > MaxStoredNameLength) {
            report(QStringLiteral("Warning: the name of the %1 \"%2\" is longer than %3 bytes; it was left out.")
                       .arg(QLatin1String(what), text(projectPath))
                       .arg(MaxStoredNameLength));
            return QByteArray();
        }
        if (IsOwnTable(name)) {
            report(QStringLiteral("Warning: the %1 \"%2\" has the name of one of the help file's own tables; it was "
                                  "left out.")
                       .arg(QLatin1String(what), text(projectPath)));
            return QByteArray();
        }
        // A name already added, in any case, returns its first spelling without reading the file
        // again, so a file listed twice becomes one file and one topic; read is left empty then.
        const auto stored = storedNames.constFind(name.toLower());
        if (stored != storedNames.cend())
            return stored.value();
        const QString path = ProjectFilePath(project.Folder, text(projectPath));
        QFile file(path);
        // The isFile check reports a folder of that name as unreadable instead of opening it.
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            report(QStringLiteral("Warning: the %1 \"%2\" cannot be read (%3); it was left out.")
                       .arg(QLatin1String(what), path,
                            QFileInfo::exists(path) ? file.errorString() : QStringLiteral("no such file")));
            return QByteArray();
        }
        const QByteArray bytes = file.readAll();
        // Kept so the compiled file can be refused later if it would replace one of these.
        sources.insert(QFileInfo(path).canonicalFilePath());
        if (read)
            *read = bytes;
        container.AddFile(name, bytes);
        storedNames.insert(name.toLower(), name);
        const QByteArray lower = name.toLower();
        // Only .htm and .html files become topics, numbered in the order they are added;
        // topicPages stays parallel to topics until anchor topics are appended below.
        if (lower.endsWith(".htm") || lower.endsWith(".html")) {
            topics.append({name.mid(1), ChmPageTitle(bytes), false});
            topicPages.append(bytes);
        }
        if (++added % ProgressEvery == 0)
            report(QStringLiteral("Added %1 files").arg(added));
        return name;
    };

    const QByteArray contentsOption = project.Option("Contents file");
    const QByteArray indexOption = project.Option("Index file");
    QByteArray contentsBytes;
    const QByteArray contentsName
        = contentsOption.isEmpty() ? QByteArray() : add(contentsOption, "contents file", &contentsBytes);
    QByteArray indexBytes;
    const QByteArray indexName = indexOption.isEmpty() ? QByteArray() : add(indexOption, "index file", &indexBytes);
    for (const QByteArray& page : project.Files) {
        add(page, "file");
        // Checked after each file so a long list stops soon after a cancel.
        if (canceled)
            return fail(QStringLiteral("Compiling was canceled.") + unchanged);
    }
    const auto pageInHelp = [&](const QByteArray& projectPath) {
        // The stored name without its leading "/", or empty when the file was not added, whatever
        // case the caller uses.
        return storedNames.value(StoredName(text(projectPath)).toLower()).mid(1);
    };
    if (!contentsName.isEmpty()) {
        QSet<QByteArray> listed;
        for (const QByteArray& page : ChmContentsPages(contentsBytes))
            listed.insert(pageInHelp(page.contains('#') ? page.left(page.indexOf('#')) : page).toLower());
        for (TChmTopic& topic : topics)
            topic.InContents = listed.contains(topic.Name.toLower());
    }
    const bool fullText = ChmFullTextSearchWanted(project);
    if (fullText)
        report(QStringLiteral("Indexing %1 pages for full-text search").arg(topicPages.size()));
    // Titles is indexed by topic below, so it must hold one entry per page, in the order they were
    // added.
    const TChmReadPages read = ChmReadPages(topicPages, codePage, languageId, fullText);
    for (qsizetype n = 0; n < topics.size(); ++n)
        topics[n].Title = read.Titles[n];
    // The help is complete; only its search cannot hold these words.
    if (read.Unstorable > 0)
        report(QStringLiteral("Full-text search leaves out %1 words of the pages (the first \"%2\" in \"%3\"): code "
                              "page %4 of the help's language cannot hold their characters.")
                   .arg(read.Unstorable)
                   .arg(read.FirstUnstorable, QString::fromUtf8(topics[read.FirstUnstorablePage].Name))
                   .arg(codePage));
    if (canceled)
        return fail(QStringLiteral("Compiling was canceled.") + unchanged);
    if (fullText)
        container.AddFile(FullTextIndex, read.Index);
    // Counted before the keyword index appends anchor topics, so the index header gets the number
    // of pages only.
    const qsizetype pageCount = topics.size();
    TChmStringTable strings;
    const bool binaryIndex
        = !indexName.isEmpty() && project.Option("Binary Index").compare("No", Qt::CaseInsensitive) != 0;
    if (binaryIndex) {
        QHash<QByteArray, qint64> topicNumbers;
        for (qsizetype n = 0; n < topics.size(); ++n)
            topicNumbers.insert(topics[n].Name.toLower(), n);
        // A page named with "#anchor" is a topic of its own, titled like its page.
        const auto topicOf = [&](const QByteArray& local) -> qint64 {
            const qsizetype hash = local.indexOf('#');
            const QByteArray page = pageInHelp(hash < 0 ? local : local.left(hash));
            const qint64 pageTopic = page.isEmpty() ? -1 : topicNumbers.value(page.toLower(), -1);
            // No page, no anchor or a bare trailing "#" gives the page's own topic, or -1.
            // Example: with intro.htm as topic 3 of 10 pages, "intro.htm#setup" becomes topic 10,
            // titled like topic 3, and later mentions reuse 10.
            if (pageTopic < 0 || hash < 0 || hash + 1 == local.size())
                return pageTopic;
            const QByteArray name = page + local.mid(hash);
            const auto known = topicNumbers.constFind(name.toLower());
            if (known != topicNumbers.cend())
                return known.value();
            topics.append({name, topics[pageTopic].Title, false});
            topicNumbers.insert(name.toLower(), topics.size() - 1);
            return topics.size() - 1;
        };
        QList<QByteArray> unresolved;
        QStringList warnings;
        const QList<TChmKeywordLink> links
            = ChmLinksOfIndex(ChmIndexEntries(indexBytes, codePage), topicOf, &unresolved);
        AddLinkTables(container, KeywordLinks, ChmKeywordLinks(links, quint32(codePage), languageId, &warnings));
        // The associative-link folder is built from an empty list, so its four files are present
        // but name no keyword.
        AddLinkTables(container, AssociativeLinks, ChmKeywordLinks({}, quint32(codePage), languageId));
        if (!unresolved.isEmpty())
            warnings.append(QStringLiteral("the index names %1 pages that are not in the help file (the first "
                                           "\"%2\"); its keywords lead to the others.")
                                .arg(unresolved.size())
                                .arg(text(unresolved.front())));
        for (const QString& warning : warnings)
            report(QStringLiteral("Warning: ") + warning);
    }
    // The viewer draws the contents and index as the contents file asks.
    QByteArray indexHeader;
    // Site properties come from the contents file when there is one, else from the index; strings
    // added here are stored with the strings table below.
    if (!contentsName.isEmpty() || !indexName.isEmpty())
        indexHeader = ChmIndexHeader(ChmSiteProperties(contentsName.isEmpty() ? indexBytes : contentsBytes),
                                     strings, quint32(pageCount));
    if (!indexHeader.isEmpty())
        container.AddFile(IndexHeader, indexHeader);
    // Built after the keyword index, so the anchor topics it appended get entries too.
    const TChmTopicTables tables = ChmTopicTables(topics, strings);
    container.AddFile(TopicsTable, tables.Topics);
    container.AddFile(UrlTable, tables.UrlTable);
    container.AddFile(UrlStrings, tables.UrlStrings);
    if (!project.Aliases.isEmpty() || !project.Map.isEmpty()) {
        QStringList warnings;
        // Aliases and map entries name pages through pageInHelp, like the windows below.
        container.AddFile(ContextTable, ChmContextMap(project, strings, pageInHelp, &warnings));
        for (const QString& warning : warnings)
            report(QStringLiteral("Warning: ") + warning);
    }
    const QByteArray windows = ChmWindowsFile(project, strings, pageInHelp);
    if (!windows.isEmpty())
        container.AddFile(WindowsTable, windows);
    // Stored only after every table that adds strings (index header, topic tables, context map,
    // windows); a string added after this point would be missing from the file.
    container.AddFile(StringsTable, strings.Bytes());
    const QByteArray defaultOption = project.Option("Default topic");
    // The option is a project path, turned into the help's name for it; a default topic that was
    // not added is warned about and stored as empty.
    const QByteArray defaultTopic = defaultOption.isEmpty() ? QByteArray() : pageInHelp(defaultOption);
    if (!defaultOption.isEmpty() && defaultTopic.isEmpty())
        report(QStringLiteral("Warning: the default topic \"%1\" is not in the help file.").arg(text(defaultOption)));
    QStringList windowWarnings;
    const QByteArray defaultWindow = DefaultWindowName(project, windowWarnings);
    for (const QString& warning : windowWarnings)
        report(QStringLiteral("Warning: ") + warning);
    // Written last and into the uncompressed section; the contents and index names drop their
    // leading "/".
    container.AddFile(SystemTable,
                      ChmSystemFile(project, languageId,
                                    {contentsName.mid(1), indexName.mid(1), defaultTopic,
                                     target.completeBaseName().toUtf8(), defaultWindow, binaryIndex, indexHeader}),
                      TChmContainerWriter::ESection::Uncompressed);

    // Checked only now, after every read, so the compiled file cannot be the project or any file
    // read into it; canonical paths resolve links and differently spelled paths.
    if (sources.contains(target.canonicalFilePath()))
        return fail(QStringLiteral("The compiled file \"%1\" is one of the project's own files.")
                        .arg(result.CompiledFile)
                    + unchanged);
    if (!QDir().mkpath(target.absolutePath()))
        return fail(QStringLiteral("Cannot create the folder \"%1\" for the help file.").arg(target.absolutePath())
                    + unchanged);
    // Compression happens in container.Write below; this is the last cancel check before anything
    // is written.
    report(QStringLiteral("Compressing %1 files").arg(added));
    if (canceled)
        return fail(QStringLiteral("Compiling was canceled.") + unchanged);
    QSaveFile output(result.CompiledFile);
    // Without the direct-write fallback the bytes go to a temporary file that only commit renames
    // over the target, so a failed write leaves the old file as the message says.
    output.setDirectWriteFallback(false);
    const QByteArray bytes = container.Write();
    if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() || !output.commit())
        return fail(QStringLiteral("Cannot write \"%1\": %2.").arg(result.CompiledFile, output.errorString())
                    + unchanged);
    report(QStringLiteral("Compiled %1 files into %2 (%3 bytes)").arg(added).arg(result.CompiledFile).arg(bytes.size()));
    result.Succeeded = true;
    return result;
}
