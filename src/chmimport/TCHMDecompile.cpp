#include "TCHMDecompile.h"

#include "ChmEntryNames.h"
#include "ChmSystemInfo.h"
#include "HtmlScanning.h"
#include "CodePages.h"
#include "Entities.h"
#include "Languages.h"
#include "PageFiles.h"
#include "Paths.h"
#include "QuorixError.h"
#include "TChmFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

// Entries without a mapped number are numbered from here upward, skipping any number the project
// maps.
constexpr int FirstContextNumber = 1000;
constexpr int ArabicCodePage = 1256;
// Window definition fields: title, contents file, index file.
constexpr int WindowContentsField = 1;
constexpr int WindowIndexField = 2;
constexpr int ProgressStep = 200;
constexpr int PercentDone = 100;
// Megabytes read but not yet written, at most.
constexpr int MaxQueuedMB = 256;
// Fewer objects are read on one thread.
constexpr size_t MinObjectsPerReader = 64;
// How often progress is told while other threads read (milliseconds).
constexpr int ProgressWait = 50;

// Each mark is compared with the three characters after a "<", ignoring case. So "<UL>" and "<LI>"
// count only without attributes, while "</UL" counts whatever follows.
const QString ItemList = QStringLiteral("UL>");
const QString ItemListEnd = QStringLiteral("/UL");
const QString ItemStart = QStringLiteral("LI>");
constexpr qsizetype ItemMarkLength = 3;

// The lines of each section of a project file, by lower-cased name; lines
// before the first section under "".
QHash<QString, QStringList> Sections(const QString& text)
{
    // Section names are lower-cased and lines are trimmed, so "[OPTIONS]" is stored as "options",
    // and "[Map" without "]" is stored as "map". A heading that appears twice adds to the same
    // list.
    QHash<QString, QStringList> sections;
    QString current;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            current = line.mid(1, close < 0 ? -1 : close - 1).trimmed().toLower();
            // A section with no lines still gets an entry.
            sections[current];
            continue;
        }
        sections[current] << line;
    }
    return sections;
}

// The value of `key` (without case) among key=value lines.
QString Value(const QStringList& lines, const QString& key)
{
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line that begins with "=" is ignored, and the first matching key wins. For example,
        // "Title = My Help" gives "My Help".
        if (equals > 0 && line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return QString();
}

// A window definition's fields: split at commas, double quotes quoting.
QStringList WindowFields(const QString& definition)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    // The quotes themselves are dropped. `"a,b",c.hhc` gives the fields "a,b" and "c.hhc", and an
    // empty definition gives one empty field.
    for (const QChar c : definition) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted)
            fields << std::exchange(field, QString());
        else
            field += c;
    }
    fields << field;
    return fields;
}

bool StartsWithWord(const QString& line, const QLatin1String& word)
{
    return line.startsWith(word, Qt::CaseInsensitive);
}

// Each "<param ...>" of an item, in order.
QStringList ParamSpans(const QString& item)
{
    QStringList spans;
    for (qsizetype at = item.indexOf(QLatin1String("<param"), 0, Qt::CaseInsensitive); at >= 0;) {
        const qsizetype end = item.indexOf(QLatin1Char('>'), at);
        spans << item.mid(at, end < 0 ? -1 : end - at + 1);
        // A "<param" without ">" runs to the end of the item and ends the scan.
        if (end < 0)
            break;
        at = item.indexOf(QLatin1String("<param"), end, Qt::CaseInsensitive);
    }
    return spans;
}

QString ParamValue(const QString& span)
{
    static const QLatin1String value("value=\"");
    // Only the double-quoted form value="…" is read. A value without a closing quote runs to the
    // end of the span, and a span without a value gives an empty text.
    const qsizetype at = span.indexOf(value, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const qsizetype from = at + value.size();
    const qsizetype end = span.indexOf(QLatin1Char('"'), from);
    return span.mid(from, end < 0 ? -1 : end - from);
}

bool ParamNamed(const QString& span, const QLatin1String& name)
{
    // Only the double-quoted form name="…" is matched, ignoring case, so name="local" matches
    // "Local".
    return span.contains(QLatin1String("name=\"") + name + QLatin1Char('"'), Qt::CaseInsensitive);
}

// Only "%20" is unescaped; other percent escapes stay as they are.
QString Unescape20(QString url) { return url.replace(QLatin1String("%20"), QLatin1String(" "), Qt::CaseInsensitive); }

// Walks a contents or index file: `list` for "<UL>" (with the item buffer
// flushed before), `listEnd` for "</UL", `flush` for each item buffer.
void WalkLists(const QString& text, const std::function<void(const QString&)>& flush,
               const std::function<void(bool hadItem)>& list, const std::function<void()>& listEnd)
{
    // An item runs from after its "<LI>" to the next mark.
    qsizetype itemStart = -1;
    auto flushItem = [&](qsizetype end) {
        // An item is passed on only when it has text. The result tells the caller whether an item
        // came just before the mark, which the index uses to pick a parent keyword.
        const bool had = itemStart >= 0 && end > itemStart;
        if (had)
            flush(text.mid(itemStart, end - itemStart));
        itemStart = -1;
        return had;
    };
    for (qsizetype at = text.indexOf(QLatin1Char('<')); at >= 0; at = text.indexOf(QLatin1Char('<'), at + 1)) {
        const QStringView mark = QStringView(text).mid(at + 1, ItemMarkLength);
        if (mark.compare(ItemList, Qt::CaseInsensitive) == 0) {
            list(flushItem(at));
        } else if (mark.compare(ItemListEnd, Qt::CaseInsensitive) == 0) {
            flushItem(at);
            listEnd();
        } else if (mark.compare(ItemStart, Qt::CaseInsensitive) == 0) {
            flushItem(at);
            // This moves past "LI>", so the item text begins just after ">" and the next search
            // starts there.
            at += ItemMarkLength;
            itemStart = at + 1;
        }
    }
    // The last item is flushed at the end of the text even without a closing mark.
    flushItem(text.size());
}

// Whether `folder`, links resolved, lies in `root` or is it.
bool InsideFolder(const QString& folder, const QString& root)
{
    const QString real = QFileInfo(folder).canonicalFilePath();
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    // A path that does not exist has an empty canonical path and counts as outside. Adding the "/"
    // keeps "/outx" from passing as a folder inside "/out".
    return !real.isEmpty() && (real == realRoot || real.startsWith(realRoot + QLatin1Char('/')));
}

} // namespace

TCHMDecompile::~TCHMDecompile()
{
    m_unpacked.WriteRest();
}

void TCHMDecompile::Report(const QString& info, int percent) const
{
    if (FOnChange)
        FOnChange(info, percent);
}

TCHMDecompile::TChmInfo TCHMDecompile::ReadChmInfo(const QString& chmFile)
{
    const TChmSystemInfo system = ReadChmFileInfo(chmFile);
    // When the system information has no language, the code page is 0. This reads the file without
    // changing the importer.
    const int codePage = system.HasLanguage ? LanguageTable().GetCodepageById(system.LangID()) : 0;
    return {system.LangID(), AnsiToText(system.Title, codePage), AnsiToText(system.DefaultTopic, codePage)};
}

void TCHMDecompile::LoadFromCHM(const QString& ChmFile)
{
    chmFile = ChmFile;
    const TChmSystemInfo system = ReadChmFileInfo(ChmFile);
    LangID = system.LangID();
    // rCodePage is the help file's own code page and decodes object names. rTitle and rDefaultPage
    // keep the raw bytes beside the decoded Title and DefaultPage.
    rCodePage = system.HasLanguage ? LanguageTable().GetCodepageById(LangID) : 0;
    CodePage = rCodePage;
    rTitle = system.Title;
    rDefaultPage = system.DefaultTopic;
    Title = AnsiToText(rTitle, CodePage);
    DefaultPage = AnsiToText(rDefaultPage, CodePage);
    m_contentsObject = system.ContentsFile;
    m_indexObject = system.IndexFile;
}

void TCHMDecompile::decompile()
{
    Report(QStringLiteral("Decompiling..."), 1);
    // The root always ends with a separator, so "root + relative" joins the two correctly.
    rootFolder = WithTrailingSeparator(QDir::cleanPath(rootFolder));
    if (!QDir().mkpath(rootFolder))
        throw EQuorixError(QStringLiteral("Cannot create ") + rootFolder);
    // Hidden and system entries count as filled too. The check is left out only when adding to a
    // filled folder is allowed.
    if (!AllowFilledFolder && !QDir(rootFolder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        throw EQuorixError(QStringLiteral("The folder %1 already holds files. Choose an empty folder for the "
                                          "imported help, or agree to add the files to it.")
                               .arg(QDir::toNativeSeparators(rootFolder)));
    // The file must open and its compressed part must be readable before anything is written, so a
    // damaged file leaves the folder untouched.
    const TChmFile file(chmFile);
    if (!file.IsOpen())
        throw EQuorixError(QStringLiteral("Cannot read %1: it is not a compiled help file, or it is damaged.")
                               .arg(QDir::toNativeSeparators(chmFile)));
    if (!file.CompressedReadable())
        throw EQuorixError(QStringLiteral("Cannot read %1: its compressed part is damaged.")
                               .arg(QDir::toNativeSeparators(chmFile)));
    if (AllowFilledFolder)
        ReserveExisting();
    QList<TChmObject> objects = file.Objects();
    // A fixed order places names that differ only in case the same way every time.
    std::sort(objects.begin(), objects.end(), [](const TChmObject& a, const TChmObject& b) { return a.Name < b.Name; });
    FileName = QFileInfo(chmFile).completeBaseName();
    // The lists thread in Extract sets m_listsRead once it has parsed the lists. Otherwise they
    // are read here after every object is written.
    m_listsRead = false;
    Extract(objects, file);
    if (!m_listsRead)
        ReadLists();
    Report(QStringLiteral("Decompiling..."), PercentDone);
}

void TCHMDecompile::ReadLists()
{
    // A help file that carries its project keeps the context numbers it maps.
    const QString project = ChooseListFile(QByteArray(), QStringLiteral(".hhp"));
    // The project is read first so that Context is filled before contents entries are numbered.
    // The index comes after the contents because it adds keywords to existing entries.
    if (!project.isEmpty())
        ReadContext(ReadByteText(project));
    hhcFile = ChooseListFile(m_contentsObject, QStringLiteral(".hhc"));
    if (!hhcFile.isEmpty())
        ParseContentsFile(hhcFile);
    hhkFile = ChooseListFile(m_indexObject, QStringLiteral(".hhk"));
    if (!hhkFile.isEmpty())
        ParseIndexFile(hhkFile);
}

void TCHMDecompile::ReserveExisting()
{
    const QDir root(rootFolder);
    QDirIterator it(rootFolder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString relative = root.relativeFilePath(entry.filePath());
        // QDirIterator does not follow links here, so a link to a folder is reserved as a file
        // name and not entered.
        if (entry.isDir() && !entry.isSymLink())
            m_written.ReserveFolder(relative);
        else
            m_written.ReserveFile(relative);
    }
}

void TCHMDecompile::Extract(const QList<TChmObject>& objects, const TChmFile& file)
{
    // Names are placed and folders made in the fixed order of the names;
    // the objects are then read in the order the help file stores them,
    // which spares chmlib decompressing the same blocks again and again.
    struct TTarget {
        // Index into `objects`; `problems` is indexed by this value too, not by target.
        qsizetype Object = 0;
        QString Path;
        bool Keep = false;
        // A list file, which readList handles, so the main readers skip it.
        bool Read = false; // read ahead of the others
    };
    std::vector<TTarget> targets;
    std::vector<QString> problems(size_t(objects.size()));
    QSet<QString> madeFolders;
    const QString root = rootFolder;
    for (qsizetype k = 0; k < objects.size(); ++k) {
        const QByteArray& name = objects[k].Name;
        // Folder entries and system objects are not written.
        if (name.endsWith('/') || IsChmSystemObject(name))
            continue;
        // An empty result means the name would lead outside the target folder.
        const QStringList parts = SafeChmEntryParts(name, rCodePage);
        if (parts.isEmpty()) {
            problems[size_t(k)] = QStringLiteral("the name points outside the folder");
            continue;
        }
        const QString relative = m_written.Place(parts);
        const QString target = root + relative;
        const QString folder = QFileInfo(target).path();
        // Each folder is made and checked only once, and madeFolders remembers it.
        if (!madeFolders.contains(folder)) {
            // A link already in a folder the author let us fill could lead outside it.
            if (!QDir().mkpath(folder) || !InsideFolder(folder, root)) {
                problems[size_t(k)] = QStringLiteral("cannot make its folder inside the target folder");
                continue;
            }
            madeFolders.insert(folder);
        }
        // Only a folder that held files before can have a link in the way.
        if (AllowFilledFolder && QFileInfo(target).isSymLink()) {
            problems[size_t(k)] = QStringLiteral("a link of that name is in the way");
            continue;
        }
        const qsizetype dot = relative.lastIndexOf(QLatin1Char('.'));
        // The dot must come after the last "/", so "a/b.htm" has the extension ".htm" while
        // "a.d/file" has none.
        const bool page = dot > relative.lastIndexOf(QLatin1Char('/')) && IsPageExtension(relative.mid(dot));
        targets.push_back({k, target, KeepPages && page});
    }
    // Sorting by space, then by start, gives the storage order. Because the sort is stable,
    // targets at the same place keep their name order.
    std::stable_sort(targets.begin(), targets.end(), [&](const TTarget& a, const TTarget& b) {
        const TChmObject& x = objects[a.Object];
        const TChmObject& y = objects[b.Object];
        return x.Space != y.Space ? x.Space < y.Space : x.Start < y.Start;
    });
    // Each file gets its name only once written whole (WriteFile): no
    // half-written page is left, and no file is opened that was not made
    // here. (No flush to disk per file: that would make unpacking many
    // times slower.) Writers work while the next object is decompressed.
    QSemaphore room(MaxQueuedMB);
    QThreadPool writers;
    writers.setMaxThreadCount(2 * QThread::idealThreadCount());
    // The project, contents and index files are read on a thread of their
    // own, through a handle of its own, and parsed while the pages unpack,
    // unless the project includes other files.
    std::vector<size_t> listTargets;
    // The list files can be chosen before anything is written because Place has already registered
    // every name. The Read flag keeps a file chosen for two roles from being queued twice.
    for (const QString& list : {ChooseListFile(QByteArray(), QStringLiteral(".hhp")),
                                ChooseListFile(m_contentsObject, QStringLiteral(".hhc")),
                                ChooseListFile(m_indexObject, QStringLiteral(".hhk"))}) {
        for (size_t k = 0; k < targets.size(); ++k) {
            if (!list.isEmpty() && targets[k].Path == list && !targets[k].Read) {
                targets[k].Read = true;
                listTargets.push_back(k);
            }
        }
    }
    // Whether the project includes files.
    const auto readList = [&](const TChmFile& chm, size_t k) {
        const TTarget& target = targets[k];
        QByteArray bytes;
        QString error;
        if (!chm.ReadAll(objects[target.Object], bytes))
            problems[size_t(target.Object)] = QStringLiteral("cannot be written");
        else if (target.Keep)
            m_unpacked.Keep(target.Path, bytes);
        else if (!TUnpackedPages::WriteFile(target.Path, bytes, TUnpackedPages::FileMode, &error))
            problems[size_t(target.Object)] = error;
        return target.Path.endsWith(QLatin1String(".hhp"), Qt::CaseInsensitive) && bytes.toLower().contains("#include");
    };
    bool listsUnread = false;
    QThreadPool lists;
    // The lists thread needs a handle of its own. If that handle cannot be opened as the main one
    // was, listsUnread makes this thread read the lists after the writers finish.
    lists.start([&] {
        const TChmFile own(chmFile);
        if (!own.IsOpen() || own.CompressedReadable() != file.CompressedReadable()) {
            listsUnread = true;
            return;
        }
        bool includes = false;
        for (const size_t k : listTargets)
            includes = readList(own, k) || includes;
        // An included file might not be written yet, so in that case the parse waits until Extract
        // has returned.
        if (!includes) {
            ReadLists();
            m_listsRead = true;
        }
    });
    // Kept pages gather per target and are handed to m_unpacked on this thread once reading ends.
    std::vector<QByteArray> kept(targets.size());
    std::atomic<int> done{0};
    const auto read = [&](const TChmFile& chm, size_t from, size_t to) {
        for (size_t k = from; k < to; ++k) {
            const TTarget& target = targets[k];
            if (target.Read)
                continue;
            QByteArray bytes;
            const bool ok = chm.ReadAll(objects[target.Object], bytes);
            // Every attempt counts toward progress, whether it succeeded or failed.
            ++done;
            if (!ok) {
                problems[size_t(target.Object)] = QStringLiteral("cannot be written");
                continue;
            }
            if (target.Keep) {
                kept[k] = std::move(bytes);
                continue;
            }
            // Bytes waiting for a writer are bounded.
            const int megabytes = int(std::min<qsizetype>(bytes.size() >> 20, MaxQueuedMB - 1)) + 1;
            room.acquire(megabytes);
            QString* problem = &problems[size_t(target.Object)];
            // Each object's problem slot is written only by its own task, and `problems` is never
            // resized while tasks run.
            writers.start([bytes = std::move(bytes), path = target.Path, problem, megabytes, &room] {
                QString error;
                if (!TUnpackedPages::WriteFile(path, bytes, TUnpackedPages::FileMode, &error))
                    *problem = error.isEmpty() ? QStringLiteral("cannot be written") : error;
                room.release(megabytes);
            });
        }
    };
    // LZX blocks from one reset point to the next decompress apart: each
    // core reads its own stretch of the file through a handle of its own.
    quint64 total = 0;
    for (const TTarget& target : targets)
        total += objects[target.Object].Length;
    // Fewer than 64 targets are all read on this thread.
    const int readers = targets.size() < MinObjectsPerReader ? 1 : std::max(1, QThread::idealThreadCount());
    std::vector<size_t> bounds{0};
    quint64 sum = 0;
    for (size_t k = 0; k < targets.size() && int(bounds.size()) < readers; ++k) {
        sum += objects[targets[k].Object].Length;
        // A range closes when the running length reaches the next fraction of the total. With 4
        // readers and four objects of 10, the bounds become 0, 1, 2, 3, 4.
        if (sum * quint64(readers) >= total * quint64(bounds.size()))
            bounds.push_back(k + 1);
    }
    while (bounds.size() < size_t(readers) + 1)
        bounds.push_back(targets.size());
    // The last range always reaches the end, even when the loop stopped early.
    bounds.back() = targets.size();
    // The flags are chars, not vector<bool>, so each thread writes a byte of its own.
    std::vector<char> unread(size_t(readers), 0);
    QThreadPool others;
    others.setMaxThreadCount(readers);
    for (int r = 1; r < readers; ++r) {
        others.start([&, r] {
            const TChmFile own(chmFile);
            if (own.IsOpen() && own.CompressedReadable() == file.CompressedReadable())
                read(own, bounds[size_t(r)], bounds[size_t(r) + 1]);
            else
                unread[size_t(r)] = 1;
        });
    }
    // Progress is told from this thread only.
    const int count = int(targets.size());
    int told = 0;
    const auto progress = [&] {
        // Progress is reported once per 200 finished reads. With count 1000 and done 450, this
        // reports 20% and then 40%, and told reaches 400.
        for (const int now = done; now / ProgressStep > told / ProgressStep; told += ProgressStep)
            Report(QStringLiteral("Decompiling..."), std::max(1, int(qint64(told + ProgressStep) * PercentDone / count)));
    };
    // Range 0 is read on this thread one object at a time, so progress can be reported between
    // objects.
    for (size_t k = bounds[0]; k < bounds[1]; ++k) {
        read(file, k, k + 1);
        progress();
    }
    // Waiting with a timeout keeps progress reports flowing while the other readers work.
    while (!others.waitForDone(ProgressWait))
        progress();
    // Ranges whose thread could not open a handle are read here, on the main handle, after the
    // others finish.
    for (int r = 1; r < readers; ++r) {
        if (unread[size_t(r)])
            read(file, bounds[size_t(r)], bounds[size_t(r) + 1]);
    }
    progress();
    for (size_t k = 0; k < targets.size(); ++k) {
        // List files and failed reads are left out; readList has handled the lists already.
        if (targets[k].Keep && !targets[k].Read && problems[size_t(targets[k].Object)].isEmpty())
            m_unpacked.Keep(targets[k].Path, std::move(kept[k]));
    }
    writers.waitForDone();
    lists.waitForDone();
    if (listsUnread) {
        for (const size_t k : listTargets)
            readList(file, k);
    }
    // Skipped objects are listed in name order, each with its reason.
    for (qsizetype k = 0; k < objects.size(); ++k) {
        if (!problems[size_t(k)].isEmpty())
            m_skipped << QString::fromUtf8(objects[k].Name) + QStringLiteral(": ") + problems[size_t(k)];
    }
}

QString TCHMDecompile::ChooseListFile(const QByteArray& named, const QString& extension) const
{
    // The file the help names, else one of its own of the help's name, else its first.
    QString relative = named.isEmpty() ? QString() : m_written.Find(AnsiToText(named, rCodePage));
    if (relative.isEmpty())
        relative = m_written.Find(FileName + extension);
    if (relative.isEmpty()) {
        const QStringList& files = m_written.Files();
        const auto it = std::find_if(files.begin(), files.end(), [&](const QString& file) {
            return file.endsWith(extension, Qt::CaseInsensitive);
        });
        if (it != files.end())
            relative = *it;
    }
    return relative.isEmpty() ? QString() : rootFolder + relative;
}

// A file without a byte-order mark is read byte for byte and each value
// decoded alone: HTML Help files name files in UTF-8 and hold titles in the
// help's code page.
QString TCHMDecompile::ReadByteText(const QString& file)
{
    QByteArray bytes;
    if (!m_unpacked.Bytes(file, bytes)) {
        QFile in(file);
        if (in.open(QIODevice::ReadOnly))
            bytes = in.readAll();
    }
    // Without a byte-order mark, Latin-1 turns each byte into one character and ValueText decodes
    // each value later. With a mark, the whole file is decoded at once.
    m_byteValues = !PageEncodingOf(bytes).Mark;
    return m_byteValues ? QString::fromLatin1(bytes) : DecodeTextBytes(bytes, CodePage > 0 ? QString::number(CodePage) : QString());
}

QString TCHMDecompile::ValueText(const QString& raw) const
{
    if (!m_byteValues)
        return raw;
    const QByteArray bytes = raw.toLatin1();
    QString text;
    // The Latin-1 round trip gives back the original bytes. A value that is valid UTF-8 is decoded
    // as UTF-8; anything else goes through the help's code page.
    return DecodeValidUtf8(bytes, text) ? text : AnsiToText(bytes, CodePage);
}

void TCHMDecompile::ParseContentsFile(const QString& file)
{
    ParseContentsText(ReadByteText(file));
}

void TCHMDecompile::ParseIndexFile(const QString& file)
{
    ParseIndexText(ReadByteText(file));
}

void TCHMDecompile::ParseContents(const QString& text)
{
    // For text that is already decoded, per-value decoding is turned off so ValueText returns
    // values unchanged.
    m_byteValues = false;
    ParseContentsText(text);
}

void TCHMDecompile::ParseIndex(const QString& text)
{
    m_byteValues = false;
    ParseIndexText(text);
}

void TCHMDecompile::ParseContentsText(const QString& text)
{
    QHash<QString, QString> context;
    // Pages are matched ignoring case, and the first mapping of a page wins.
    for (const auto& [page, number] : Context) {
        const QString key = page.toLower();
        if (!context.contains(key))
            context.insert(key, number);
    }
    // Numbers of their own never repeat a number the project maps.
    QSet<QString> mapped;
    for (const auto& pair : Context)
        mapped.insert(pair.second.trimmed());
    int level = -1;
    int index = 0;
    int contextNumber = FirstContextNumber;
    // If the project maps 1000 and 1001, the first own number is 1002 and the next is 1003.
    const auto nextNumber = [&] {
        while (mapped.contains(QString::number(contextNumber)))
            ++contextNumber;
        return QString::number(contextNumber++);
    };
    const auto flush = [&](const QString& item) {
        QString title;
        bool hasTitle = false;
        QStringList pages;
        int icon = 0;
        for (const QString& span : ParamSpans(item)) {
            const QString value = ValueText(ParamValue(span));
            // Only the first Name parameter is the title. Under the Arabic code page, an
            // entity-encoded title is decoded to bytes and read in that code page.
            if (!hasTitle && ParamNamed(span, QLatin1String("Name"))) {
                hasTitle = true;
                title = CodePage == ArabicCodePage && LooksEntityEncoded(value)
                            ? BytesTextToText(DecodeEntities(value), ArabicCodePage)
                            : DecodeEntities(value);
            } else if (ParamNamed(span, QLatin1String("Local"))) {
                // All Local values are collected, but only the first is used.
                pages << DecodeEntities(value);
            } else if (ParamNamed(span, QLatin1String("ImageNumber"))) {
                bool ok = false;
                const int number = value.trimmed().toInt(&ok);
                icon = ok ? number : 0;
            }
        }
        // A title that is empty or made only of hyphens drops the item. The item then uses up
        // neither an index nor a context number.
        if (QString(title).remove(QLatin1Char('-')).isEmpty())
            return;
        TTitleList& entry = List.Add();
        entry.Topic = title;
        // The level starts at -1, so items inside the first "<UL>" have level 0. Deeper levels are
        // clamped to MaxLevel.
        entry.Level = std::clamp(level, 0, TTitleList::MaxLevel);
        entry.Index = index++;
        entry.Icon = icon;
        const QString page = pages.isEmpty() ? QString() : pages.front();
        if (!page.isEmpty()) {
            entry.Url = Unescape20(page);
            entry.Status = TTitleList::StatusPage;
        } else {
            entry.Status = TTitleList::StatusNoPage;
        }
        // The lookup uses the unescaped URL in lower case. An entry without a page always gets a
        // number of its own.
        const auto known = entry.Url.isEmpty() ? context.constEnd() : context.constFind(entry.Url.toLower());
        entry.ContextNumber = known != context.constEnd() ? known.value() : nextNumber();
    };
    WalkLists(text, flush, [&](bool) { ++level; }, [&] { --level; });
    List.initializeUrls();
}

void TCHMDecompile::ParseIndexText(const QString& text)
{
    QMultiHash<QString, TTitleList*> byUrl;
    // This is a multi-hash because several entries can share one page.
    for (int i = 0; i < List.Count(); ++i)
        byUrl.insert(List.Item(i).Url.toLower(), &List.Item(i));
    QStringList keywords;
    QString lastKeyword;
    const auto flush = [&](const QString& item) {
        const QStringList spans = ParamSpans(item);
        // The keyword is the "Name" parameter wherever it stands (Doxygen
        // writes "Local" first).
        lastKeyword.clear();
        for (const QString& span : spans) {
            if (ParamNamed(span, QLatin1String("Name"))) {
                // Doubling "/" keeps a single "/" as the separator between parent and child
                // keywords. Child "a/b" under "Files" becomes "Files/a//b".
                lastKeyword = DecodeEntities(ValueText(ParamValue(span))).replace(QLatin1Char('/'), QLatin1String("//"));
                break;
            }
        }
        QString path;
        for (const QString& parent : keywords)
            path += parent + QLatin1Char('/');
        // Each Local value adds the keyword to every contents entry with that page, with the
        // anchor appended as "#anchor". Pages that no entry has add nothing.
        for (const QString& span : spans) {
            if (!ParamNamed(span, QLatin1String("Local")))
                continue;
            const TUrlAnchor url = SplitUrlAnchor(DecodeEntities(ValueText(ParamValue(span))));
            QString keyword = path + lastKeyword;
            if (!url.Anchor.isEmpty())
                keyword += QLatin1Char('#') + url.Anchor;
            const auto entries = byUrl.values(Unescape20(url.Page).toLower());
            // values() gives the last inserted first; keep reading order.
            for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
                TTitleList* entry = *it;
                if (!entry->Keywords.isEmpty())
                    entry->Keywords += KeywordSeparator;
                entry->Keywords += keyword;
            }
        }
    };
    // The keyword of the item before a "<UL>" is the parent of the items inside.
    WalkLists(text, [&](const QString& item) { flush(item); },
              [&](bool hadItem) {
                  // The keyword of the item just flushed becomes the parent of the nested list.
                  if (hadItem)
                      keywords << lastKeyword;
              },
              [&] {
                  if (!keywords.isEmpty())
                      keywords.removeLast();
              });
}

QString TCHMDecompile::IncludedText(const QString& name) const
{
    const QString file = ProjectFilePath(rootFolder, name.trimmed());
    QByteArray bytes;
    // Bytes that m_unpacked holds are used first; otherwise the file is read from disk.
    return m_unpacked.Bytes(file, bytes) ? DecodeTextBytes(bytes) : DecodeTextFile(file);
}

void TCHMDecompile::ReadContext(const QString& hhpText)
{
    // Defines come from [MAP] "#define" lines and from the headers it includes. Aliases come from
    // [ALIAS] lines and the files they include.
    const QHash<QString, QStringList> sections = Sections(hhpText);
    std::vector<std::pair<QString, QString>> defines;
    const auto addDefine = [&](const QString& line) {
        // The name and value are split at the first space: "#define IDH_X 10" gives ("IDH_X",
        // "10"). A line without a space is ignored.
        const QString rest = line.mid(qsizetype(strlen("#define"))).trimmed();
        const qsizetype space = rest.indexOf(QLatin1Char(' '));
        if (space > 0)
            defines.emplace_back(rest.left(space), rest.mid(space + 1).trimmed());
    };
    QStringList headers;
    for (const QString& line : sections.value(QStringLiteral("map"))) {
        if (StartsWithWord(line, QLatin1String("#include")))
            headers << ValueText(line.mid(qsizetype(strlen("#include"))).trimmed());
        else if (StartsWithWord(line, QLatin1String("#define")))
            addDefine(ValueText(line));
    }
    QStringList aliasLines;
    for (const QString& line : sections.value(QStringLiteral("alias"))) {
        if (StartsWithWord(line, QLatin1String("#include"))) {
            for (const QString& included : IncludedText(ValueText(line.mid(qsizetype(strlen("#include")))))
                                               .split(QLatin1Char('\n'))) {
                if (!included.trimmed().isEmpty())
                    aliasLines << included.trimmed();
            }
        } else if (!line.isEmpty()) {
            aliasLines << ValueText(line);
        }
    }
    for (const QString& header : headers) {
        for (const QString& raw : IncludedText(header).split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            if (StartsWithWord(line, QLatin1String("#define")))
                addDefine(line);
        }
    }
    std::vector<std::pair<QString, QString>> aliases;
    for (const QString& line : aliasLines) {
        // Text after ";" is a comment. "IDH_A=a.htm ;x" gives ("IDH_A", "a.htm"), and a line
        // without ";" is kept whole.
        const QString content = line.left(line.indexOf(QLatin1Char(';')));
        const qsizetype equals = content.indexOf(QLatin1Char('='));
        if (equals > 0)
            aliases.emplace_back(content.left(equals).trimmed(), content.mid(equals + 1).trimmed());
    }
    // With defines, each define pairs its number with the page of the alias of the same name,
    // compared with case, or with no page. Without defines, each alias name itself becomes the
    // number for its page.
    if (!defines.empty()) {
        for (const auto& define : defines) {
            const auto alias = std::find_if(aliases.begin(), aliases.end(),
                                            [&](const auto& a) { return a.first == define.first; });
            Context.emplace_back(alias == aliases.end() ? QString() : alias->second, define.second);
        }
    } else {
        for (const auto& [alias, page] : aliases)
            Context.emplace_back(page, alias);
    }
}

namespace {

// "0x409 English (United States)", as HTML Help Workshop and Doxygen write
// it, as the language table names it: "0x0409".
QString LanguageIdentifier(const QString& value)
{
    // Base 0 reads "0x409" as hex and "1033" as decimal, and both give "0x0409". A value that is
    // not a number is returned trimmed.
    const QString number = value.trimmed().section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    const uint id = number.toUInt(&ok, 0);
    return ok ? QStringLiteral("0x%1").arg(id, 4, 16, QLatin1Char('0')) : value.trimmed();
}

} // namespace

void TCHMDecompile::LoadFromHHP(const QString& HHPFile)
{
    const QFileInfo info(HHPFile);
    // The list files are found relative to the project's own folder.
    rootFolder = WithTrailingSeparator(info.absolutePath());
    FileName = info.completeBaseName();
    const QString text = ReadByteText(HHPFile);
    const QHash<QString, QStringList> sections = Sections(text);
    const QStringList options = sections.value(QStringLiteral("options"));
    // Titles are in the code page of the project's language.
    LangID = LanguageIdentifier(Value(options, QStringLiteral("Language")));
    CodePage = LanguageTable().GetCodepageById(LangID);
    rCodePage = CodePage;
    // ReadByteText has set the per-value mode, so each option is decoded on its own.
    const auto option = [&](const char* key) { return ValueText(Value(options, QString::fromLatin1(key))); };
    DefaultWindow = option("Default Window");
    hhcFile = option("Contents file");
    hhkFile = option("Index file");
    Title = option("Title");
    DefaultPage = option("Default topic");
    // The window named by Default Window is looked up in [WINDOWS]. Its fields are title, contents
    // file and index file.
    const QStringList window =
        WindowFields(ValueText(Value(sections.value(QStringLiteral("windows")), DefaultWindow)));
    // Context is read before the contents, so entries get the numbers the project maps.
    ReadContext(text);
    const auto listFile = [&](QString& file, int field) {
        // An entry under OPTIONS wins. Otherwise the window field is used:
        // `"Help","a.hhc","a.hhk"` gives "a.hhc" for the contents.
        if (file.trimmed().isEmpty())
            file = window.value(field).trimmed();
        if (!file.isEmpty())
            file = ProjectFilePath(rootFolder, file);
    };
    listFile(hhcFile, WindowContentsField);
    if (!hhcFile.isEmpty())
        ParseContentsFile(hhcFile);
    listFile(hhkFile, WindowIndexField);
    if (!hhkFile.isEmpty())
        ParseIndexFile(hhkFile);
}
