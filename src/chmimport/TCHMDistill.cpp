/*
 * Turns an unpacked help folder into distilled pages. Run calls the steps in a fixed order.
 * Contents links are resolved first. Links are then followed outward from the contents pages to
 * collect further pages and style sheets. Blocks that most pages share are stripped. Pages named
 * by several entries are split at their anchors. Entries are numbered and bookmarked, and finally
 * each page is rewritten. The steps share a case-insensitive index of the folder's files
 * (m_folderFiles, under m_filesLock) and a list of failures (m_failed, under m_mutex). Pages flow
 * between steps through m_read, TopicList, m_split, m_pieceOf and m_finished. Work on separate
 * pages runs on several threads through ParallelFor.
 */
#include "TCHMDistill.h"

#include "AttributeValues.h"
#include "HtmlScanning.h"
#include "NativePaths.h"
#include "PageFiles.h"
#include "PageParts.h"
#include "Paths.h"
#include "QuorixError.h"
#include "StringViewMap.h"
#include "TSharedBlocks.h"
#include "TextSearch.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMutexLocker>
#include <QReadLocker>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <atomic>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <numeric>

namespace {

constexpr double SharedShare = 0.8;
// Contents levels 0 to 8 each get a counter in GetChapterNumber. An entry at a negative or deeper
// level changes no counter and repeats the number of the entry before it.
constexpr int MaxNumberedLevel = 8;
// Below this many pages the threads cost more than they save.
constexpr int ParallelFrom = 16;
// How many pages' shared blocks are looked for at once.
constexpr int MinAnswersAhead = 16;
// The look-ahead doubles from the minimum up to this cap: 16, 32, 64, …, 1024.
constexpr int MaxAnswersAhead = 1024;

// Both prefixes are matched without regard to case. The text after the prefix, up to "::", names a
// help file.
const QLatin1String MsItsPrefix("ms-its:");
const QLatin1String MsItStorePrefix("mk:@msitstore:");

// Calls work(k) for k = 0 .. count - 1, on every core when there is enough
// work; each call touches only its own page.
template <class Work>
void ParallelFor(int count, Work work, QThreadPool* pool = QThreadPool::globalInstance())
{
    // Few items run in order on the calling thread, so the pool, including a pool passed in, is
    // not used at all.
    if (count < ParallelFrom) {
        for (int k = 0; k < count; ++k)
            work(k);
        return;
    }
    // blockingMap needs a sequence to map over, so the indexes 0 to count - 1 are built first. The
    // call returns only when every work(k) has finished, so results may be read right after it.
    std::vector<int> indexes(static_cast<size_t>(count));
    std::iota(indexes.begin(), indexes.end(), 0);
    QtConcurrent::blockingMap(pool, indexes, [&](int k) { work(k); });
}

// The attributes whose values ProcessSCR may change.
bool IsRewrittenAttribute(QStringView name)
{
    // URL-carrying attributes as TagClasses classifies them, plus "media", which RewriteValue maps
    // from screen to all.
    return (TagClasses(name) & TagUrlAttribute) != 0 || name.compare(QLatin1String("media"), Qt::CaseInsensitive) == 0;
}

// Filter for FinishPage: only href values are handed to SplitLink.
bool IsHref(QStringView name)
{
    return name.compare(QLatin1String("href"), Qt::CaseInsensitive) == 0;
}

// Where a link value of a page leads: the rewritten link and, for a page
// or style sheet, the file it names (empty when none) with its key.
struct TLinkAnswer {
    QString Link;
    // The indexed spelling of the file the link resolves to, relative to the page's folder. It is
    // empty for links that are neither pages nor .css files, and for targets the folder index does
    // not hold; such links are never followed.
    QString Path;
    QString PathKey;
    // True for a page extension. False for a style sheet, which goes to the styles list instead of
    // the next round.
    bool Page = false;
    // The last page (of this thread) that reported the file.
    mutable quint64 ReportedFor = 0;
};

// What one thread found for the links of pages of one folder, in one run.
struct TLinkCache {
    // Answers hold only for one FillFileList run and one folder, because relative links resolve
    // differently in another folder.
    quint64 Run = 0;
    QString Folder;
    TStringViewMap<TLinkAnswer> Answers; // by link value
};

// thread_local gives each worker thread its own cache, so lookups take no lock. A new run or a new
// folder empties it.
TLinkCache& LinkCache(quint64 run, const QString& folder)
{
    thread_local TLinkCache cache;
    if (cache.Run != run || cache.Folder != folder) {
        cache.Run = run;
        cache.Folder = folder;
        cache.Answers.clear();
    }
    return cache;
}

// Text after the last / or \. "a/b\c.htm" gives "c.htm", and a value with no separator is returned
// whole, since lastIndexOf gives -1.
QString FileNameOf(const QString& url)
{
    const qsizetype separator = std::max(url.lastIndexOf(QLatin1Char('/')), url.lastIndexOf(QLatin1Char('\\')));
    return url.mid(separator + 1);
}

// The folder part of a path or stored path, with its separator.
QString FolderOf(const QString& path)
{
    // "sub/page.htm" gives "sub/". A path with no separator gives an empty string.
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.left(separator + 1);
}

// Lower-casing makes every lookup by key ignore case, so "Page.HTM" and "page.htm" are one file.
QString Key(const QString& path)
{
    return path.toLower();
}

bool IsWebLink(const QString& url)
{
    return url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

} // namespace

// Without a callback, progress is dropped.
void TCHMDistill::Progress(const QString& info, int percent) const
{
    if (FOnChange)
        FOnChange(info, percent);
}

// Called from worker threads, so appending is serialised by m_mutex.
void TCHMDistill::AddFailure(const QString& message)
{
    const QMutexLocker lock(&m_mutex);
    m_failed << message;
}

// Returns a copy taken under the lock, so the caller can use it while workers still add failures.
QStringList TCHMDistill::Failed() const
{
    const QMutexLocker lock(&m_mutex);
    return m_failed;
}

// Rewrites links into bookmarks inside one document (ChangeUrlBookmark in DistillPages).
void TCHMDistill::Execute()
{
    Run(true);
}

// Keeps pages as separate files and finishes them as RemoveSame writes them, unless Discard is
// set.
void TCHMDistill::Execute2()
{
    Run(false);
}

// The order matters. FillFileList needs the Urls that ProcessTocLink rewrote. ChangeCSS and
// RemoveSame need the files it collected. NonTocFileToToc uses the titles RemoveSame found.
// Numbers and bookmarks must include the added entries, and ProcessTocLink2 needs the piece files
// RemoveSame named.
void TCHMDistill::Run(bool UrltoBookmark)
{
    // Pages of the project are finished as they are distilled; a document
    // needs the numbers of all entries first, and pages left outside are
    // not touched.
    m_finishPages = !UrltoBookmark && !Discard;
    // While set, FillFileList keeps each rewritten page in m_read for RemoveSame instead of saving
    // it.
    m_keepPages = true;
    Progress(QStringLiteral("Analyzing..."), 5);
    ProcessTocLink();
    FillFileList();
    ChangeCSS();
    Progress(QStringLiteral("Preparing to distill pages..."), 10);
    RemoveSame();
    m_keepPages = false;
    NonTocFileToToc();
    GetChapterNumber();
    GetBookmark();
    // Entries that address a part of a split page name its own page before
    // any page is read again.
    ProcessTocLink2();
    // Called only after ProcessTocLink2, the last step that changes entry Urls.
    List.initializeUrls();
    Progress(QStringLiteral("Distilling pages..."), 15);
    DistillPages(UrltoBookmark);
    // Pages unpacked and left as they were are written last.
    for (const QString& error : m_unpacked.WriteRest())
        AddFailure(QStringLiteral("Cannot write ") + error);
    Progress(QStringLiteral("Distilling pages..."), 100);
}

// Bytes still held from unpacking are decoded in memory, and the error stays untouched. Otherwise
// the file is read from disk.
QString TCHMDistill::ReadPage(const QString& file, TPageEncoding& encoding, QString* error) const
{
    QByteArray bytes;
    if (!m_unpacked.Bytes(file, bytes))
        return ReadPageFile(file, encoding, error);
    encoding = PageEncodingOf(bytes);
    return DecodeTextBytes(bytes);
}

// Runs once: a non-empty m_root means the index is built. m_root is absolute, normalised and ends
// in '/'. m_realRoot is its canonical form, used to judge where linked files point; it is empty,
// and the call throws, when the folder is missing.
void TCHMDistill::IndexFolder()
{
    if (!m_root.isEmpty())
        return;
    if (rootFolder.isEmpty())
        throw EQuorixError(QStringLiteral("No folder to distill the pages of."));
    // Normalised and given a trailing separator. The next line ensures that separator is a '/',
    // which the prefix tests in IsOutOfRootfolder and IndexFolder rely on.
    m_root = NormalizeNativePath(WithTrailingSeparator(QFileInfo(rootFolder).absoluteFilePath()));
    if (!m_root.endsWith(QLatin1Char('/')))
        m_root += QLatin1Char('/');
    m_realRoot = QFileInfo(m_root).canonicalFilePath();
    if (m_realRoot.isEmpty())
        throw EQuorixError(QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(m_root)));
    IndexFiles(m_root);
    // Pages held since unpacking are not in the folder yet.
    for (const QString& page : m_unpacked.Paths()) {
        // Only held pages whose path starts with m_root (same case) join the index.
        if (page.startsWith(m_root)) {
            const QString path = NormalizeNativePath(page);
            m_folderFiles.insert_or_assign(Key(path), path);
        }
    }
}

void TCHMDistill::IndexFiles(const QString& folder)
{
    // Folders reached through links are not entered, and a linked file
    // counts only when it lies in the folder itself: nothing outside is read
    // or written.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.nextFileInfo());
        if (file.isSymLink()) {
            const QString target = file.canonicalFilePath();
            if (target.isEmpty() || !target.startsWith(m_realRoot + QLatin1Char('/')))
                continue;
        }
        const QString path = NormalizeNativePath(file.filePath());
        const QWriteLocker lock(&m_filesLock);
        m_folderFiles.insert_or_assign(Key(path), path);
    }
}

// Case-insensitive lookup returning the spelling stored in the index: "A/Page.HTM" finds the entry
// stored as "a/page.htm". The result is empty when the file is not indexed.
QString TCHMDistill::FindFile(const QString& path) const
{
    const QString key = Key(NormalizeNativePath(path));
    const QReadLocker lock(&m_filesLock);
    const auto found = m_folderFiles.find(key);
    return found == m_folderFiles.end() ? QString() : found->second;
}

// url is taken relative to m_root. The indexed spelling is preferred, and the built path is
// returned when no file matches.
QString TCHMDistill::PagePath(const QString& url) const
{
    const QString path = NormalizeNativePath(m_root + ToSlashes(url));
    const QString found = FindFile(path);
    return found.isEmpty() ? path : found;
}

// A path spelled with another case than m_root still counts as inside. The exact comparison runs
// first so the usual case skips the case-insensitive one.
bool TCHMDistill::IsOutOfRootfolder(const QString& url) const
{
    // Most paths spell the folder as it is: the exact test first.
    const QString path = NormalizeNativePath(url);
    return !path.startsWith(m_root) && !path.startsWith(m_root, Qt::CaseInsensitive);
}

// Only entries that name a page are touched. Web links become external. Others are resolved
// against m_root, so root-relative and other-help links become paths from the root, stored with
// backslashes.
void TCHMDistill::ProcessTocLink()
{
    IndexFolder();
    for (int k = 0; k < List.Count(); ++k) {
        TTitleList& entry = List.Item(k);
        if (entry.Status != TTitleList::StatusPage)
            continue;
        if (IsWebLink(entry.Url))
            entry.Status = TTitleList::StatusExternal;
        else
            entry.Url = ToBackslashes(ProcessDecompiledUrl(entry.Url, m_root));
    }
}

// Each target folder is handled once per object, keyed case-insensitively. A folder that already
// exists is neither unpacked nor indexed here. m_mutex is held throughout, so concurrent callers
// wait, and failures go straight into m_failed because the lock is already held.
void TCHMDistill::DecompileOther(const QString& chm, const QString& folder)
{
    const QMutexLocker lock(&m_mutex);
    if (m_otherChms.contains(Key(folder)))
        return;
    m_otherChms.insert(Key(folder));
    if (QFileInfo::exists(folder))
        return;
    TCHMDecompile other;
    try {
        other.LoadFromCHM(chm);
        other.rootFolder = folder;
        other.decompile();
    } catch (const EQuorixError& error) {
        m_failed << error.message();
    }
    IndexFiles(folder);
}

// For "ms-its:other.chm::/t/a.htm", name is "other.chm" and rest is "/t/a.htm". A link into the
// imported help keeps just "/t/a.htm". If other.chm lies beside chmFile, it is unpacked into
// m_root + "other.chm/" and the link becomes "/other.chm/t/a.htm", then is handled as
// root-relative. A missing help empties the link.
QString TCHMDistill::ProcessDecompiledUrl(const QString& Url, const QString& CurrentUrl)
{
    IndexFolder();
    QString url = TrimBlanks(Url);
    const auto otherHelp = [&](qsizetype prefix) {
        const qsizetype separator = url.indexOf(QLatin1String("::"), prefix);
        if (separator < 0)
            return;
        // Only the file name counts: the help named is looked for beside
        // the imported one, wherever the link says it was.
        const QString name = FileNameOf(url.mid(prefix, separator - prefix));
        const QString rest = url.mid(separator + 2);
        // The imported help's own name: chmFile's file name, or FileName + ".chm" when no chmFile
        // is set.
        const QString own = chmFile.isEmpty() ? FileName + QStringLiteral(".chm") : QFileInfo(chmFile).fileName();
        if (name.compare(own, Qt::CaseInsensitive) == 0) {
            url = rest;
            return;
        }
        // Without chmFile there is no folder to look beside, so every other help's link is
        // cleared.
        const QString source = chmFile.isEmpty() ? QString() : QFileInfo(chmFile).absolutePath() + QLatin1Char('/') + name;
        if (name.isEmpty() || source.isEmpty() || !QFileInfo(source).isFile()) {
            url.clear();
            return;
        }
        DecompileOther(source, m_root + name + QLatin1Char('/'));
        url = QLatin1Char('/') + name + rest;
    };
    if (url.startsWith(MsItsPrefix, Qt::CaseInsensitive))
        otherHelp(MsItsPrefix.size());
    else if (url.startsWith(MsItStorePrefix, Qt::CaseInsensitive))
        otherHelp(MsItStorePrefix.size());
    // Empty and one- or two-character values are returned as they are. This also makes url[1]
    // below valid.
    if (url.size() <= 2)
        return url;
    if (url[0] == QLatin1Char('/') || url[0] == QLatin1Char('\\')) {
        // From the folder's top, and kept inside it like a ".." link.
        const QString target = m_root + url.mid(1);
        if (IsOutOfRootfolder(target))
            return FileNameOf(url);
        // Made relative to the current page. Target is normalised only when the link contains
        // "..".
        return RelativeUrl(CurrentUrl, url.contains(QLatin1String("..")) ? NormalizeNativePath(target) : target);
    }
    // A drive-letter path such as "C:\x\a.htm" keeps only "a.htm".
    if (url[1] == QLatin1Char(':'))
        return FileNameOf(url);
    // A ".." link that would climb above the folder keeps only its file name. Other relative links
    // are left alone.
    if (url.contains(QLatin1String("..")) && IsOutOfRootfolder(FolderOf(CurrentUrl) + url))
        return FileNameOf(url);
    return url;
}

// media="screen" becomes "all", any case. Other non-URL attributes are returned unchanged.
QString TCHMDistill::RewriteValue(QStringView attribute, const QString& value, const QString& CurrentUrl)
{
    if (attribute.compare(QLatin1String("media"), Qt::CaseInsensitive) == 0)
        return value.compare(QLatin1String("screen"), Qt::CaseInsensitive) == 0 ? QStringLiteral("all") : value;
    if ((TagClasses(attribute) & TagUrlAttribute) == 0)
        return value;
    return ProcessDecompiledUrl(value, CurrentUrl);
}

// Only attributes accepted by IsRewrittenAttribute reach RewriteValue.
QString TCHMDistill::ProcessSCR(const QString& S, const QString& CurrentUrl)
{
    return RewriteAttributeValues(S, [&](QStringView, QStringView attribute, const QString& value) {
        return RewriteValue(attribute, value, CurrentUrl);
    }, nullptr, &IsRewrittenAttribute);
}

// Returns false, and records a failure, when nothing is written. Empty text is never written and
// counts as success. Pages held in m_unpacked skip the stat call, since they are not on disk yet.
bool TCHMDistill::SaveText(const QString& text, const QString& file, const TPageEncoding& encoding)
{
    if (text.isEmpty())
        return true;
    if (IsOutOfRootfolder(file)) {
        AddFailure(QStringLiteral("Not written, it lies outside the folder: ") + file);
        return false;
    }
    // Written under a name of its own beside the page, then renamed over
    // it: no half-written page is left. (No flush to disk per page, as in
    // unpacking: that would make distilling many times slower.)
    const QByteArray target = QFile::encodeName(file);
    struct stat status {};
    const bool held = m_unpacked.Holds(file);
    const bool exists = !held && ::stat(target.constData(), &status) == 0;
    // Refused when the mode has no write bit for owner, group or others (mask 0222).
    if (exists && (status.st_mode & 0222) == 0) {
        AddFailure(QStringLiteral("Not written, it is read-only: ") + file);
        return false;
    }
    const QByteArray bytes = EncodePage(text, encoding);
    QString error;
    if (held) {
        // Not in the folder yet: written as unpacking writes.
        if (!TUnpackedPages::WriteFile(file, bytes, TUnpackedPages::FileMode, &error)) {
            AddFailure(QStringLiteral("Cannot write ") + file + QStringLiteral(": ") + error);
            return false;
        }
        // Recorded with m_unpacked once written.
        m_unpacked.Written(file);
        return true;
    }
    // The page keeps its permissions.
    if (!SaveBuiltFile(file, {QByteArrayView(bytes)}, &error)) {
        AddFailure(QStringLiteral("Cannot write ") + file + QStringLiteral(": ") + error);
        return false;
    }
    return true;
}

// Collects the pages reachable from the contents, one round per link distance. Files holds the
// first entry for each contents page. Each round reads and rewrites the pages of work in parallel.
// Pages found for the first time go to NonTocicFiles and to the next round, and style sheets go to
// CSSFiles. listed makes each file enter the work list once, which ends the loop. Progress runs 5
// to 8.
void TCHMDistill::FillFileList()
{
    IndexFolder();
    Files.clear();
    CSSFiles.clear();
    NonTocicFiles.clear();
    for (int k = 0; k < List.Count(); ++k) {
        TTitleList& entry = List.Item(k);
        if (entry.Status != TTitleList::StatusPage)
            continue;
        const QString path = PagePath(SplitUrlAnchor(entry.Url).Page);
        if (!Files.contains(Key(path)))
            Files.insert(Key(path), {path, &entry});
    }
    // A work list, a round per distance from the contents: each page is
    // rewritten once, and no chain of links runs deeper than the list.
    QStringList work;
    // Every file listed so far, by key: a hash answers faster than the maps.
    QSet<QString> listed;
    listed.reserve(m_folderFiles.size());
    for (auto it = Files.cbegin(); it != Files.cend(); ++it) {
        work << it->Path;
        listed.insert(it.key());
    }
    // Static, so shared by all objects. Each call gets a distinct run, so a thread's cache is
    // never reused from another call or object.
    static std::atomic<quint64> runs{0};
    const quint64 run = ++runs;
    int round = 0;
    while (!work.isEmpty()) {
        Progress(QStringLiteral("Analyzing..."), 5 + std::min(round++, 3));
        // These vectors are indexed by work position, and each slot is written only by the worker
        // handling that page, so no lock is needed.
        std::vector<QStringList> pages(size_t(work.size()));
        std::vector<std::unique_ptr<TChmTopicFile>> read(static_cast<size_t>(work.size()));
        std::vector<QStringList> styles(size_t(work.size()));
        // Pages of one folder one after the other: each thread answers the
        // links of the folder it is in, and forgets them when it moves on.
        std::vector<int> order(static_cast<size_t>(work.size()));
        std::iota(order.begin(), order.end(), 0);
        {
            std::vector<QString> folders(order.size());
            for (size_t k = 0; k < order.size(); ++k)
                folders[k] = FolderOf(work[qsizetype(k)]);
            // Stable sort by folder. Work ["b/x", "a/y", "b/z"] gives order [1, 0, 2], keeping the
            // work order within each folder.
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return folders[size_t(a)] < folders[size_t(b)]; });
        }
        ParallelFor(int(work.size()), [&](int i) {
            const int k = order[size_t(i)];
            const QString& file = work[k];
            // Files missing from the folder index are not read.
            if (FindFile(file).isEmpty())
                return;
            TPageEncoding encoding;
            QString error;
            QString page = ReadPage(file, encoding, &error);
            if (!error.isEmpty())
                AddFailure(error);
            if (page.isEmpty())
                return;
            // One walk rewrites the links and collects where they lead. Pages
            // of one folder share most of their links: each thread keeps the
            // answers for the folder it is in.
            const QString folder = FolderOf(file);
            TLinkCache& cache = LinkCache(run, folder);
            thread_local quint64 pageSerial = 0;
            const quint64 serial = ++pageSerial;
            // Non-URL attributes (media) go to RewriteValue uncached. URL values are looked up in
            // the cache by their raw text.
            QString rewritten = RewriteAttributeValues(page, [&](QStringView, QStringView attribute, const QString& value) {
                if ((TagClasses(attribute) & TagUrlAttribute) == 0)
                    return RewriteValue(attribute, value, file);
                auto known = cache.Answers.find(value);
                if (known == cache.Answers.end()) {
                    TLinkAnswer answer;
                    answer.Link = ProcessDecompiledUrl(value, file);
                    const qsizetype dot = answer.Link.lastIndexOf(QLatin1Char('.'));
                    const QString extension = dot < 0 ? QString() : answer.Link.mid(dot);
                    answer.Page = IsPageExtension(extension);
                    if (answer.Page || extension.compare(QLatin1String(".css"), Qt::CaseInsensitive) == 0) {
                        // The link is resolved against the page's folder, so only files in the
                        // index are followed.
                        answer.Path = FindFile(folder + answer.Link);
                        answer.PathKey = Key(answer.Path);
                    }
                    known = cache.Answers.emplace(value, std::move(answer)).first;
                }
                // Each file once per page; a file met again is skipped later.
                TLinkAnswer& answer = known->second;
                // serial is new for each page a thread handles, so a file is reported once per
                // page even if linked several times.
                if (answer.Path.isEmpty() || answer.ReportedFor == serial)
                    return answer.Link;
                answer.ReportedFor = serial;
                (answer.Page ? pages : styles)[size_t(k)] << answer.PathKey << answer.Path;
                return answer.Link;
            }, nullptr, &IsRewrittenAttribute);
            // A page kept for the later steps is written once, when it is
            // finished.
            if (m_keepPages) {
                // isSharedWith answers without comparing text when the rewrite returned the
                // original. The comparison settles the rest.
                const bool unsaved = !rewritten.isSharedWith(page) && rewritten != page;
                // The page takes over the text.
                page = QString();
                read[size_t(k)] = std::make_unique<TChmTopicFile>(file, std::move(rewritten), encoding);
                read[size_t(k)]->Unsaved = unsaved;
            } else if (!rewritten.isSharedWith(page) && rewritten != page) {
                SaveText(rewritten, file, encoding);
            }
        });
        // Moved into m_read on this thread after the parallel pass, which keeps the map
        // single-threaded.
        for (size_t k = 0; k < read.size(); ++k) {
            if (read[k])
                m_read[Key(work[int(k)])] = std::move(read[k]);
        }
        QStringList next;
        for (size_t k = 0; k < pages.size(); ++k) {
            // Each found file comes as its key and its path.
            for (qsizetype at = 0; at + 1 < pages[k].size(); at += 2) {
                const QString& key = pages[k][at];
                if (listed.contains(key))
                    continue;
                listed.insert(key);
                // Entry stays null until NonTocFileToToc adds an entry for the page.
                NonTocicFiles.insert(key, {pages[k][at + 1], nullptr});
                next << pages[k][at + 1];
            }
            // Keyed by path key, so a style sheet met in several pages is stored once.
            for (qsizetype at = 0; at + 1 < styles[k].size(); at += 2)
                CSSFiles.insert(styles[k][at], styles[k][at + 1]);
        }
        work = next;
    }
}

// Replacements ignore case: "Display: None" matches the second pair and becomes "display:block".
// Text containing neither word is returned as it came.
QString TCHMDistill::UnhideAndUnjustify(const QString& text)
{
    static const std::pair<const char*, const char*> Replacements[] = {
        {"display:none", "display:block"},       {"display: none", "display:block"},
        {"display :none", "display:block"},      {"display : none", "display:block"},
        {"Align=justify", "Align=left"},         {"Align=\"justify\"", "Align=\"left\""},
        {"Align='justify'", "Align='left'"},
    };
    // The first four are looked for only where "display" is, the rest
    // only where "justify" is: no replacement makes either word.
    const bool display = ContainsAsciiNoCase(text, QLatin1StringView("display"));
    const bool justify = ContainsAsciiNoCase(text, QLatin1StringView("justify"));
    if (!display && !justify)
        return text;
    QString result = text;
    int k = 0;
    for (const auto& [from, to] : Replacements) {
        // The first four pairs depend on display, the rest on justify.
        if (!(k++ < 4 ? display : justify))
            continue;
        if (ContainsAsciiNoCase(result, QLatin1StringView(from)))
            result = ReplaceNoCase(result, QLatin1String(from), QLatin1String(to));
    }
    return result;
}

// Each collected style sheet is read, changed in memory and written back only when a replacement
// applied.
void TCHMDistill::ChangeCSS()
{
    const QStringList styles = CSSFiles.values();
    ParallelFor(int(styles.size()), [&](int k) {
        TPageEncoding encoding;
        QString error;
        const QString text = ReadPage(styles[k], encoding, &error);
        if (!error.isEmpty())
            AddFailure(error);
        const QString changed = UnhideAndUnjustify(text);
        if (changed != text)
            SaveText(changed, styles[k], encoding);
    });
}

// The wanted name is tried first, then _2, _3, and so on: "d/p_0.htm" becomes "d/p_0_2.htm" if
// taken. The name is entered in the index under the same write lock, so two callers never receive
// one name. A dot before the last '/' does not count as an extension.
QString TCHMDistill::NewFileName(const QString& wanted)
{
    const qsizetype dot = wanted.lastIndexOf(QLatin1Char('.'));
    const bool hasExtension = dot > wanted.lastIndexOf(QLatin1Char('/'));
    const QString base = hasExtension ? wanted.left(dot) : wanted;
    const QString extension = hasExtension ? wanted.mid(dot) : QString();
    const QWriteLocker lock(&m_filesLock);
    QString name = wanted;
    for (int n = 2; m_folderFiles.count(Key(name)) != 0; ++n)
        name = base + QLatin1Char('_') + QString::number(n) + extension;
    m_folderFiles.insert_or_assign(Key(name), name);
    return name;
}

// Builds TopicList: contents pages first, at indexes 0 to tocPages - 1, then pages found only
// through links. It counts how many entries cite each page and strips shared blocks from the top,
// then the bottom, and the title when most pages have one. It splits pages cited more than once at
// their bookmarks, names the parts, and writes pages and parts.
void TCHMDistill::RemoveSame()
{
    IndexFolder();
    TopicList.Clear();
    struct TSource {
        QString Path;
        QString Title;
    };
    std::vector<TSource> sources;
    for (const TListedFile& file : std::as_const(Files))
        sources.push_back({file.Path, file.Entry ? file.Entry->Topic : QString()});
    for (const TListedFile& file : std::as_const(NonTocicFiles))
        sources.push_back({file.Path, QString()});
    const int pages = int(sources.size());
    const int tocPages = int(Files.size());
    std::vector<std::unique_ptr<TChmTopicFile>> made(static_cast<size_t>(pages));
    for (int k = 0; k < pages; ++k) {
        // Pages read while their links were followed are not read again.
        auto kept = m_read.find(Key(sources[size_t(k)].Path));
        // Pages already read and rewritten in FillFileList are reused. Owner and title are set as
        // for a freshly read page.
        if (kept != m_read.end()) {
            made[size_t(k)] = std::move(kept->second);
            made[size_t(k)]->Owner = this;
            made[size_t(k)]->SetTitle(sources[size_t(k)].Title);
        }
    }
    m_read.clear();
    ParallelFor(pages, [&](int k) {
        if (made[size_t(k)])
            return;
        // A file that is not in the folder is never read.
        const QString& path = sources[size_t(k)].Path;
        TPageEncoding encoding;
        QString error;
        // A page missing from the index is still added, with empty text, so TopicList indexes
        // match sources.
        QString page = FindFile(path).isEmpty() ? QString() : ReadPage(path, encoding, &error);
        made[size_t(k)] = std::make_unique<TChmTopicFile>(path, std::move(page), encoding);
        made[size_t(k)]->Owner = this;
        made[size_t(k)]->SetTitle(sources[size_t(k)].Title);
        made[size_t(k)]->ReadError = error;
        if (!error.isEmpty())
            AddFailure(error);
    });
    for (auto& page : made)
        TopicList.Add(std::move(page));

    for (int k = 0; k < List.Count(); ++k) {
        TTitleList& entry = List.Item(k);
        if (entry.Status != TTitleList::StatusPage)
            continue;
        const TUrlAnchor url = SplitUrlAnchor(entry.Url);
        TChmTopicFile* page = TopicList.GetItemByFilename(PagePath(url.Page));
        if (page == nullptr)
            continue;
        // Each distinct anchor of an entry becomes a bookmark once, named by that entry's topic.
        if (!url.Anchor.isEmpty() && page->Bookmarks.GetItemByName(url.Anchor) == nullptr)
            page->Bookmarks.Add(url.Anchor, entry.Topic);
        ++page->QuoteCount;
    }
    for (int k = 0; k < List.Count(); ++k) {
        TTitleList& entry = List.Item(k);
        if (entry.Status != TTitleList::StatusPage)
            continue;
        const TUrlAnchor url = SplitUrlAnchor(entry.Url);
        const TChmTopicFile* page = TopicList.GetItemByFilename(PagePath(url.Page));
        // A page cited by a single entry is not split, so its entry drops the anchor.
        if (page != nullptr && page->QuoteCount == 1)
            entry.Url = url.Page;
    }

    // Seven contents pages give round(5.6) = 6.
    const int threshold = int(std::nearbyint(SharedShare * tocPages));
    const auto removeShared = [&](bool up) {
        TSharedBlocks blocks(pages, tocPages, threshold);
        {
            // Lower-cased on every core, grouped in order.
            std::vector<QString> lower(static_cast<size_t>(pages));
            ParallelFor(pages, [&](int k) { lower[size_t(k)] = ToLowerSameLength(TopicList.Item(k).Text); });
            for (int k = 0; k < pages; ++k)
                blocks.SetLower(k, lower[size_t(k)]);
        }
        const auto advance = [&](TChmTopicFile& page) {
            if (up)
                page.SearchUp();
            else
                page.SearchDown();
        };
        // The answers for the pages ahead are worked out together, more of
        // them the longer no page of the contents moves.
        int aheadUntil = 0;
        int ahead = MinAnswersAhead;
        quint64 version = blocks.Version();
        // Look-ahead trace: j = 0 answers 0 to 16; j = 16 answers 16 to 48; j = 48 answers 48 to
        // 112. When the version changes, say at j = 20, the window restarts at 20 to 36, with
        // ahead back at 16.
        for (int j = 0; j < pages; ++j) {
            if (blocks.Version() != version) {
                ahead = MinAnswersAhead;
                aheadUntil = j;
            }
            if (j >= aheadUntil) {
                blocks.AnswerAhead(j, j + ahead);
                aheadUntil = j + ahead;
                ahead = std::min(2 * ahead, MaxAnswersAhead);
                version = blocks.Version();
            }
            // Repeats while page j still shares a block. Each similar page and j itself advance
            // one step, and their lower-cased text is refreshed so the next test sees it.
            while (blocks.IsShared(j)) {
                const std::vector<int> others = blocks.SimilarPages(j);
                std::vector<QString> lower(others.size());
                ParallelFor(int(others.size()), [&](int k) {
                    TChmTopicFile& page = TopicList.Item(others[size_t(k)]);
                    advance(page);
                    lower[size_t(k)] = ToLowerSameLength(page.Text);
                });
                // SetLower is called on this thread, in order, after the parallel lower-casing.
                for (size_t k = 0; k < others.size(); ++k)
                    blocks.SetLower(others[k], lower[k]);
                advance(TopicList.Item(j));
                blocks.Set(j, TopicList.Item(j).Text);
            }
        }
    };
    Progress(QStringLiteral("Preparing to distill pages..."), 11);
    // Pages are prepared for the search from the top, in parallel, before shared top blocks go.
    ParallelFor(pages, [&](int k) {
        TChmTopicFile& page = TopicList.Item(k);
        page.IniticalizeTags(page.h);
        page.SearchUp();
    });
    removeShared(true);
    Progress(QStringLiteral("Preparing to distill pages..."), 12);
    ParallelFor(pages, [&](int k) {
        TChmTopicFile& page = TopicList.Item(k);
        page.IniticalizeTags(1);
        page.SearchDown();
    });
    removeShared(false);

    int titled = 0;
    for (int k = 0; k < tocPages; ++k) {
        if (TopicList.Item(k).IsTitle())
            ++titled;
    }
    // Compares against the unrounded share: 10 contents pages need at least 9 titled.
    if (titled > SharedShare * tocPages) {
        // Most pages open with their title: the first block goes from all.
        ParallelFor(pages, [&](int k) {
            TChmTopicFile& page = TopicList.Item(k);
            page.TitleFound = page.IsTitle();
            page.Title3 = page.Text;
            page.SearchDown();
        });
        removeShared(false);
    }

    Progress(QStringLiteral("Preparing to distill pages..."), 13);
    ParallelFor(pages, [&](int k) {
        TChmTopicFile& page = TopicList.Item(k);
        page.Body = page.Distiller();
        page.FindAnchors();
        // Only pages cited by several entries and having bookmarks are split.
        if (page.QuoteCount > 1 && page.Bookmarks.Count() > 0) {
            page.ProcessBookmarks();
            page.Bookmarks.Sort();
            page.SplitFileByBookmark();
        }
    });
    // The parts get names of their own, one after the other so that the
    // names do not depend on timing; no existing file is taken.
    for (int k = 0; k < pages; ++k) {
        TChmTopicFile& page = TopicList.Item(k);
        if (page.Pieces.empty())
            continue;
        m_split.insert(Key(page.Filename), &page);
        const qsizetype dot = page.Filename.lastIndexOf(QLatin1Char('.'));
        const bool hasExtension = dot > page.Filename.lastIndexOf(QLatin1Char('/'));
        const QString base = hasExtension ? page.Filename.left(dot) : page.Filename;
        const QString extension = hasExtension ? page.Filename.mid(dot) : QString();
        for (int b = 0; b < page.Bookmarks.Count(); ++b) {
            const QString name = NewFileName(base + QLatin1Char('_') + QString::number(b) + extension);
            page.Bookmarks.Item(b).PieceFile = name;
            m_pieceOf.insert(Key(name), &page);
        }
    }
    Progress(QStringLiteral("Preparing to distill pages..."), 14);
    // For a project, each page is finished as it is written (what
    // DistillPages would do to it), so that it is not read once more.
    std::vector<std::vector<std::pair<QString, bool>>> finished(static_cast<size_t>(pages));
    // Writing a page waits on the file system: more threads than cores keep
    // the cores busy meanwhile.
    QThreadPool writers;
    writers.setMaxThreadCount(2 * QThread::idealThreadCount());
    ParallelFor(pages, [&](int k) {
        TChmTopicFile& page = TopicList.Item(k);
        // Pages that were never read are skipped.
        if (!page.Read)
            return;
        // Finishing happens only when m_finishPages is set. Each finished file is recorded with
        // whether it holds a frameset, which DistillPages later turns into a page-less entry.
        const auto finish = [&](const QString& text, const QString& file) {
            if (!m_finishPages)
                return text;
            QString done = FinishPage(text, file);
            finished[size_t(k)].emplace_back(Key(file), ContainsAsciiNoCase(done, QLatin1StringView("<frameset")));
            return done;
        };
        const QString text = finish(page.PageText(), page.Filename);
        // The first title element, in the head where pages keep it.
        page.PageTitle = TrimWhitespace(
            ContainsAsciiNoCase(page.BeforeBody, QLatin1StringView("</title")) ? page.HeadTitle : GetTitle(text));
        // Written when FillFileList left it changed and unsaved, or when the text differs from
        // what was read.
        if (page.Unsaved || !page.IsAsRead(text))
            SaveText(text, page.Filename, page.Encoding);
        // Each part is finished and written under the name given above.
        for (int b = 0; b < int(page.Pieces.size()); ++b) {
            const QString& file = page.Bookmarks.Item(b).PieceFile;
            SaveText(finish(page.PieceText(page.Pieces[size_t(b)]), file), file, page.Encoding);
        }
        // What later steps need is kept; the texts go.
        page.BeforeBody.clear();
        page.Body.clear();
        page.AfterBody.clear();
        page.Pieces.clear();
        page.Pieces.shrink_to_fit();
    }, &writers);
    // Merged into m_finished on this thread, after every writer has finished.
    for (const auto& files : finished) {
        for (const auto& [file, frameset] : files) {
            m_finished.insert(file, frameset);
        }
    }
}

// When some page was split, href values pointing at an anchor of a split page are retargeted to
// the part holding it. Every page then gets UnhideAndUnjustify.
QString TCHMDistill::FinishPage(const QString& text, const QString& file) const
{
    QString changed = text;
    if (!m_split.isEmpty()) {
        changed = RewriteAttributeValues(changed, [&](QStringView, QStringView, const QString& value) {
            return SplitLink(value, file);
        }, nullptr, &IsHref);
    }
    return UnhideAndUnjustify(changed);
}

// Skipped when Discard is set or every page is in the contents. Otherwise one level-0 heading
// without a page is added, with one level-1 entry under it per extra page.
void TCHMDistill::NonTocFileToToc()
{
    if (Discard || NonTocicFiles.isEmpty())
        return;
    TTitleList& addenda = List.Add();
    // A heading with no title would be an empty line in the author's tree.
    addenda.Topic = Addenda.isEmpty() ? QStringLiteral("Addenda") : Addenda;
    addenda.Level = 0;
    addenda.Index = List.Count() - 1;
    addenda.Status = TTitleList::StatusNoPage;
    for (TListedFile& file : NonTocicFiles) {
        const TChmTopicFile* page = TopicList.GetItemByFilename(file.Path);
        TPageEncoding encoding;
        // A page absent from TopicList is read just for its title, and its read error is ignored.
        // Title3 is used when no title is found.
        QString title = page != nullptr ? page->PageTitle : TrimWhitespace(GetTitle(ReadPage(file.Path, encoding, nullptr)));
        if (title.isEmpty() && page != nullptr)
            title = page->Title3;
        TTitleList& entry = List.Add();
        entry.Topic = title;
        entry.Level = 1;
        entry.Index = List.Count() - 1;
        // The Url is relative to m_root, like other entry Urls, and the file's Entry now points at
        // it.
        entry.Url = RelativePath(m_root, file.Path);
        entry.Status = TTitleList::StatusPage;
        file.Entry = &entry;
    }
}

// Levels 0, 1, 1, 2, 0 get "1.", "1.1", "1.2", "1.2.1" and "2.". A counter is reset whenever a
// shallower level advances. A level-1 entry before any level-0 entry gets ".1".
void TCHMDistill::GetChapterNumber()
{
    int counters[MaxNumberedLevel + 1] = {};
    for (int k = 0; k < List.Count(); ++k) {
        TTitleList& entry = List.Item(k);
        const int level = entry.Level;
        if (level >= 0 && level <= MaxNumberedLevel) {
            ++counters[level];
            for (int deeper = level + 1; deeper <= MaxNumberedLevel; ++deeper)
                counters[deeper] = 0;
        }
        QString number = counters[0] > 0 ? QString::number(counters[0]) : QString();
        number += counters[1] == 0 ? QStringLiteral(".") : QLatin1Char('.') + QString::number(counters[1]);
        for (int deeper = 2; deeper <= MaxNumberedLevel; ++deeper) {
            if (counters[deeper] > 0)
                number += QLatin1Char('.') + QString::number(counters[deeper]);
        }
        entry.ChapterNumber = number;
    }
}

// "Bookmark" plus the entry's position, so each entry's name is distinct. ChangeUrlBookmark uses
// these as anchor names.
void TCHMDistill::GetBookmark()
{
    for (int k = 0; k < List.Count(); ++k)
        List.Item(k).Bookmark = QStringLiteral("Bookmark") + QString::number(k);
}

// Entries whose anchor landed in a named part of a split page now point at that part, from the
// root, without the anchor.
void TCHMDistill::ProcessTocLink2()
{
    for (int k = 0; k < List.Count(); ++k) {
        TTitleList& entry = List.Item(k);
        if (entry.Status != TTitleList::StatusPage)
            continue;
        const TUrlAnchor url = SplitUrlAnchor(entry.Url);
        if (url.Anchor.isEmpty())
            continue;
        TChmTopicFile* page = TopicList.GetItemByFilename(PagePath(url.Page));
        if (page == nullptr)
            continue;
        const int bookmark = page->Bookmarks.GetItemIdByName(url.Anchor);
        if (bookmark < 0 || page->Bookmarks.Item(bookmark).PieceFile.isEmpty())
            continue;
        entry.Url = RelativePath(m_root, page->Bookmarks.Item(bookmark).PieceFile);
    }
}

// Returns value unchanged unless it has an anchor and its page part has no ':'. "#b" refers to the
// whole page that owns the current part, or to the current file. Another page is resolved from the
// current folder. Example: in p_0.htm, "#b" with b in part 1 becomes a link to p_1.htm, with "#b"
// only if that part holds the anchor.
QString TCHMDistill::SplitLink(const QString& value, const QString& currentFile) const
{
    const TUrlAnchor url = SplitUrlAnchor(value);
    if (url.Anchor.isEmpty() || url.Page.contains(QLatin1Char(':')))
        return value;
    QString target;
    if (url.Page.isEmpty()) {
        const TChmTopicFile* owner = m_pieceOf.value(Key(currentFile), nullptr);
        target = owner != nullptr ? owner->Filename : currentFile;
    } else {
        target = FindFile(FolderOf(currentFile) + url.Page);
    }
    const TChmTopicFile* page = m_split.value(Key(target), nullptr);
    if (page == nullptr)
        return value;
    const int piece = page->AnchorPiece.value(url.Anchor.toLower(), -1);
    if (piece < 0)
        return value;
    const QString file = page->Bookmarks.Item(piece).PieceFile;
    // A link into the part being written stays as it was.
    if (Key(file) == Key(currentFile))
        return value;
    QString link = RelativeUrl(currentFile, file);
    if (page->PieceAnchors[size_t(piece)].contains(url.Anchor.toLower()))
        link += QLatin1Char('#') + url.Anchor;
    return link;
}

// Rewrites one entry's page for a single document. Only a tags change. Name values get the entry's
// bookmark prefix: "intro" in Bookmark3's page becomes "Bookmark3_intro". An href to a contents
// page becomes "#Bookmark7", or "#Bookmark7_x" when the target has anchor x. A bare anchor goes to
// this entry's own bookmark. Values whose page holds ':' stay.
QString TCHMDistill::ChangeUrlBookmark(const QString& str, const TTitleList& Base) const
{
    const QString basePath = PagePath(SplitUrlAnchor(Base.Url).Page);
    const TChmTopicFile* basePage = TopicList.GetItemByFilename(basePath);
    const TChmTopicFile* baseOwner = m_pieceOf.value(Key(basePath), nullptr);
    QString chapter;
    bool remembered = false;
    const auto value = [&](QStringView tag, QStringView attribute, const QString& v) -> QString {
        if (tag.compare(QLatin1String("a"), Qt::CaseInsensitive) != 0)
            return v;
        if (attribute.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0) {
            if (v.isEmpty())
                return v;
            return Base.Bookmark + QLatin1Char('_') + (v.startsWith(QLatin1Char('#')) ? v.mid(1) : v);
        }
        if (attribute.compare(QLatin1String("href"), Qt::CaseInsensitive) != 0)
            return v;
        const TUrlAnchor url = SplitUrlAnchor(v);
        if (!url.Page.isEmpty() && url.Page.contains(QLatin1Char(':')))
            return v;
        if (!url.Page.isEmpty()) {
            // A leading '/' is taken from the root. Other paths are taken from the base entry's
            // folder.
            QString target = url.Page.startsWith(QLatin1Char('/'))
                                 ? ToBackslashes(url.Page.mid(1))
                                 : NormalizeNativePath(FolderOf(Base.Url) + ToBackslashes(url.Page));
            QString targetPath = PagePath(target);
            // A part of a split page stands for the anchors it holds.
            if (const TChmTopicFile* split = m_split.value(Key(targetPath), nullptr)) {
                const int piece = split->AnchorPiece.value(url.Anchor.toLower(), -1);
                if (piece >= 0) {
                    targetPath = split->Bookmarks.Item(piece).PieceFile;
                    target = RelativePath(m_root, targetPath);
                }
            }
            // Links to pages that no entry names are kept as written.
            const TTitleList* item = List.GetItemByUrl(target);
            if (item == nullptr)
                return v;
            QString link = QLatin1Char('#') + item->Bookmark;
            const TChmTopicFile* page = TopicList.GetItemByFilename(targetPath);
            // A part file is not in TopicList, so the page it came from supplies the anchors.
            if (page == nullptr)
                page = m_pieceOf.value(Key(targetPath), nullptr);
            if (!url.Anchor.isEmpty() && page != nullptr && page->Anchors.contains(url.Anchor.toLower()))
                link += QLatin1Char('_') + url.Anchor;
            chapter = item->ChapterNumber;
            remembered = true;
            return link;
        }
        if (!url.Anchor.isEmpty()) {
            const TChmTopicFile* page = basePage != nullptr ? basePage : baseOwner;
            QString link = QLatin1Char('#') + Base.Bookmark;
            if (page != nullptr && page->Anchors.contains(url.Anchor.toLower()))
                link += QLatin1Char('_') + url.Anchor;
            return link;
        }
        return v;
    };
    // After a rewritten link, the closing /a yields the hint: with HintFormat "see [Title No.]"
    // and chapter 2.1 it gives "(see 2.1)". remembered makes it appear once per link.
    const auto tagEnd = [&](QStringView tag) -> QString {
        if (tag.compare(QLatin1String("/a"), Qt::CaseInsensitive) != 0 || !remembered)
            return QString();
        remembered = false;
        if (!AddHint)
            return QString();
        return QLatin1Char('(') + ReplaceNoCase(HintFormat, QStringLiteral("[Title No.]"), chapter) + QLatin1Char(')');
    };
    return RewriteAttributeValues(str, value, tagEnd);
}

// Handles each distinct entry Url once, compared without regard to case and with any anchor
// included. Pages already finished by RemoveSame are not read again, except when rewriting for one
// document. After the pass, frameset pages lose their page status.
void TCHMDistill::DistillPages(bool UrltoBookmark)
{
    IndexFolder();
    std::vector<TTitleList*> pages;
    QSet<QString> seen;
    for (int k = 0; k < List.Count(); ++k) {
        TTitleList& entry = List.Item(k);
        if (entry.Status != TTitleList::StatusPage || entry.Url.isEmpty() || seen.contains(Key(entry.Url)))
            continue;
        seen.insert(Key(entry.Url));
        pages.push_back(&entry);
    }
    // char rather than bool, so each worker writes its own byte.
    std::vector<char> framesets(pages.size(), 0);
    std::atomic<int> done{0};
    const int count = int(pages.size());
    ParallelFor(count, [&](int k) {
        const TTitleList& entry = *pages[size_t(k)];
        const QString file = FindFile(PagePath(SplitUrlAnchor(entry.Url).Page));
        const auto written = UrltoBookmark ? m_finished.constEnd() : m_finished.constFind(Key(file));
        if (written != m_finished.constEnd()) {
            framesets[size_t(k)] = written.value();
        } else if (!file.isEmpty()) {
            TPageEncoding encoding;
            QString error;
            const QString text = ReadPage(file, encoding, &error);
            if (!error.isEmpty())
                AddFailure(error);
            if (!text.isEmpty()) {
                framesets[size_t(k)] = ContainsAsciiNoCase(text, QLatin1StringView("<frameset"));
                const QString changed = UrltoBookmark ? UnhideAndUnjustify(ChangeUrlBookmark(text, entry)) : FinishPage(text, file);
                if (changed != text)
                    SaveText(changed, file, encoding);
            }
        }
        const int finished = ++done;
        if (FOnChange && finished % 500 == 0) {
            const QMutexLocker lock(&m_mutex);
            // Reported every 500 pages, under m_mutex so callbacks do not overlap. With 1000
            // pages, 500 done gives 15 + 42 = 57.
            Progress(QStringLiteral("Distilling pages..."), 15 + int(qint64(finished) * 84 / std::max(count, 1)));
        }
    });
    // Status changes are made on this thread, after all workers have finished reading the entries.
    for (size_t k = 0; k < pages.size(); ++k) {
        if (framesets[k])
            pages[k]->Status = TTitleList::StatusNoPage;
    }
}
