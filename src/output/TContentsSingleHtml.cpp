// The single HTML output's generators: the whole table of contents as one
// page, each topic a numbered heading with its page's styles and body, links
// between topics turned into links to the headings.
#include "TContents.h"

#include "Entities.h"
#include "HtmlCleanup.h"
#include "PageThreads.h"
#include "Paths.h"
#include "THTMLRefer.h"
#include "TQrx.h"
#include "StringViewMap.h"
#include "TextSearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <mutex>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A number's decimal digits, appended without a string of their own: one
// for each topic's heading and table of contents line.
void appendNumber(QString& text, int number)
{
    char16_t digits[12];
    text.append(DecimalDigits(digits, number));
}

// RelativeUrl(root, file): for a file below the project folder whose path
// there has no "\" and no empty part, as nearly every reference has, that
// path as it is, without cutting both paths into parts.
QString fromRoot(const QString& root, const QString& file)
{
    if (root.startsWith(u'/') && root.endsWith(u'/') && file.startsWith(root)) {
        const QStringView rest = QStringView(file).mid(root.size());
        if (!rest.isEmpty() && !rest.startsWith(u'/') && !rest.contains(u'\\') && !rest.contains(u"//"))
            return rest.toString();
    }
    return RelativeUrl(root, file);
}

// A topic's anchor and numbered heading, a line of the file. HTML has
// headings h1 to h6; deeper topics share the smallest one.
void appendHeading(QString& html, const TContentsItem& item)
{
    const char16_t tag[2] = {u'h', char16_t(u'0' + std::clamp(item.Level, 1, 6))};
    html += u"<a name=\"A";
    appendNumber(html, item.Index);
    html += u"\"></a><";
    html += QStringView(tag, 2);
    html += u'>';
    html += item.ChapterNumber;
    html += u' ';
    html += EncodeEntities(item.Title);
    html += u"</";
    html += QStringView(tag, 2);
    html += u'>';
    html += CRLF;
}

} // namespace

struct TContents::TSingleHtmlLinks {
    TStringViewMap<int> First; // Url lower-cased as ToLowerSameLength does, with "/" separators -> item index

    // The topic whose page `url` names, or -1.
    int Find(QStringView url) const
    {
        QVarLengthArray<char16_t, 256> key(url.size());
        for (qsizetype i = 0; i < url.size(); ++i) {
            const char16_t u = url[i].unicode();
            key[i] = u == u'\\' ? u'/' : LowerUnit(u);
        }
        const auto target = First.find(QStringView(key.constData(), key.size()));
        return target != First.end() ? target->second : -1;
    }
};

// A reference of a page as the single file writes it.
struct TContents::TSingleHtmlReference {
    QString Text;       // from the project folder, or the topic's anchor "#A" + index
    bool Topic = false; // names the page of a topic
    bool Known = false; // worked out already
};

// What a reference of a page becomes in the file: its path from the project
// folder, or the anchor of the topic whose page it names.
TContents::TSingleHtmlReference TContents::singleHtmlReference(QStringView piece, const QString& path,
                                                               const QString& file, bool inRoot, const QString& root,
                                                               const TSingleHtmlLinks& links)
{
    TSingleHtmlReference one;
    one.Known = true;
    one.Text = inRoot && (file.isEmpty() || file == path) ? piece.toString() : fromRoot(root, file.isEmpty() ? path : file);
    const int target = links.Find(one.Text);
    if (target >= 0) {
        one.Topic = true;
        one.Text = QStringLiteral("#A");
        appendNumber(one.Text, target);
    }
    return one;
}

namespace {

TContents::TSingleHtmlLinks topicLinks(const TContents::TItemList& items)
{
    TContents::TSingleHtmlLinks links;
    links.First.reserve(items.size());
    for (const auto& item : items) {
        if (item->Accessible && !item->Url.isEmpty()) // the first topic showing a page gets its links
            links.First.emplace(ToLowerSameLength(ToSlashes(item->Url)), item->Index);
    }
    return links;
}

// The pieces (literal, reference, literal, ...) joined, each reference to a
// topic page turned into the topic's anchor; a reference followed by "#"
// is dropped, so "page.htm#part" becomes "#part", the page's own anchor.
QString changeLinks(const QStringList& pieces, const TContents::TSingleHtmlLinks& links)
{
    QString result;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        if (i % 2 == 0) {
            result += piece;
            continue;
        }
        const int target = links.Find(piece);
        if (target < 0) {
            result += piece;
        } else if (!pieces[i + 1].startsWith(u'#')) {
            result += u"#A";
            appendNumber(result, target);
        }
    }
    return result;
}

} // namespace

void TContents::OutputPagesSingleHTML(const QString& outputFolder)
{
    if (qrx == nullptr || qrx->RootDir.isEmpty())
        return;
    const QString& root = qrx->RootDir;
    const QString folder = WithTrailingSeparator(outputFolder);
    const QStringList files = FileListForCopy.Paths();
    for (const QString& file : files) {
        if (!file.startsWith(root, Qt::CaseInsensitive))
            continue; // the copy list keeps to the project folder; this is a second guard
        const QString target = folder + file.mid(root.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        if (!QFile::copy(file, target))
            ReadInfo(this, QStringLiteral("Cannot copy \"%1\" to \"%2\".").arg(file, target));
    }
}

namespace {

const QString IndentText = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
const QString TocStart = QStringLiteral("<div class=\"toc\"><a name=\"toc\"></a>") + CRLF;
const QString TocEnd = QStringLiteral("</div>");

qsizetype tocLineSize(const TContentsItem& item)
{
    return (item.Level - 1) * IndentText.size() + item.ChapterNumber.size() + item.Title.size() * 2 + 40;
}

void appendTocLine(QString& toc, const TContentsItem& item)
{
    for (int level = 1; level < item.Level; ++level)
        toc += IndentText;
    toc += item.ChapterNumber;
    toc += u" <a href=\"#A";
    appendNumber(toc, item.Index);
    toc += u"\">";
    toc += EncodeEntities(item.Title);
    toc += u"</a><BR>";
    toc += CRLF;
}

} // namespace

QString TContents::MakeSingleHtmlTOC() const
{
    QString toc = TocStart;
    qsizetype expected = toc.size() + TocEnd.size(); // one line a topic, appended in place
    for (const auto& item : ContentsItems)
        expected += tocLineSize(*item);
    toc.reserve(expected);
    for (const auto& item : ContentsItems)
        appendTocLine(toc, *item);
    toc += TocEnd;
    return toc;
}

QString TContents::MakeSingleHtml()
{
    QString html;
    AppendSingleHtml(html);
    return html;
}

// References are written from the page's folder; the combined file sits
// where the project folder is. They are re-addressed, named as the files are
// on disk, and rewritten in the same pass; those of a page in the project
// folder whose names are exact stay as written.
void TContents::RebaseReferences(const TContentsItem& item, const QString& text, THTMLRefer& refer,
                                 QHash<QString, QString>& rebased, QStringList& pieces) const
{
    const QString& root = qrx->RootDir;
    const auto read = m_pageFiles.constFind(item.Url);
    const QString pageFile = read != m_pageFiles.cend() ? *read : ItemFilePath(item);
    const QString pageFolder = WithTrailingSeparator(QFileInfo(pageFile).absolutePath());
    const bool inRoot = pageFolder == root;
    refer.GetTemplate(text, pageFolder, pieces);
    for (qsizetype i = 1; i < pieces.size(); i += 2) {
        const QString key = pageFolder + pieces[i];
        auto known = rebased.constFind(key);
        if (known == rebased.cend()) {
            const QString path = NormalizePath(key);
            const QString file = refer.ExistingFile(path);
            known = rebased.insert(key, inRoot && (file.isEmpty() || file == path)
                                            ? pieces[i]
                                            : RelativeUrl(root, file.isEmpty() ? path : file));
        }
        pieces[i] = *known;
    }
}

// What a thread writing pages of the file keeps: its own scanner and what
// the references of each folder became, as neither is shared.
struct TContents::TSingleHtmlWriter {
    explicit TSingleHtmlWriter(THTMLRefer* refer)
        : Refer(refer)
    {
    }
    std::unique_ptr<THTMLRefer> Own;
    THTMLRefer* Refer;
    std::vector<TSingleHtmlReference> Rebased; // what each of Refer's references became, by its Number
    std::vector<THTMLRefer::TPosition> Candidates;
    QString Joined; // a page's styles and body, in one buffer used for every page
    QString Run;    // a run's text before it is encoded, in one buffer used for every run
};

// The runs of the collection's slices, shared by the threads writing them.
struct TContents::TSingleHtmlHelp {
    struct TSlice {
        size_t Front; // the runs not taken yet: Front up to Back
        size_t Back;
        bool Begun = false;
        TSingleHtmlWriter* Writer; // with the scanner that found the slice's references
    };
    std::vector<TSlice> Slices;
    std::function<void(size_t run, TSingleHtmlWriter* writer)> Write;
    const TExtensionList* Extensions = nullptr;
    int Helpers = 0; // threads in HelpWriteSingleHtml
};

void TContents::AppendSingleHtml(QString& html)
{
    std::vector<QString> runs;
    writeSingleHtml(&runs, nullptr, nullptr, true);
    qsizetype size = html.size();
    for (const QString& run : runs)
        size += run.size();
    html.reserve(size);
    for (const QString& run : runs)
        html += run;
}

std::vector<QByteArray> TContents::MakeSingleHtmlUtf8(bool withToc, bool announce)
{
    std::vector<QByteArray> runs;
    std::vector<QByteArray> toc;
    writeSingleHtml(nullptr, &runs, withToc ? &toc : nullptr, announce);
    if (!withToc)
        return runs;
    std::vector<QByteArray> parts;
    parts.reserve(toc.size() + runs.size() + 2);
    parts.push_back(TocStart.toUtf8());
    for (QByteArray& lines : toc)
        parts.push_back(std::move(lines));
    parts.push_back(TocEnd.toUtf8());
    for (QByteArray& run : runs)
        parts.push_back(std::move(run));
    return parts;
}

// The topics are written in runs of neighbours, each run's text made by
// whichever thread takes it, every page's references looked up there: a
// page's text depends on nothing but the page and the files on disk. Every
// page begins with "<a" and ends with a line break, so encoding the runs
// one by one gives the bytes the whole text gives. After the collection
// the runs of each of its slices are written in turn with the scanner that
// found the slice's references: it knows them already.
void TContents::writeSingleHtml(std::vector<QString>* texts, std::vector<QByteArray>* bytes,
                                std::vector<QByteArray>* tocLines, bool announce)
{
    if (qrx == nullptr)
        return;
    TExtensionList scanned;
    if (ExtensionList.Count() == 0)
        scanned.ScanProjectExtensions(qrx->RootDir);
    const TExtensionList& extensions = ExtensionList.Count() == 0 ? scanned : ExtensionList;
    const TSingleHtmlLinks links = topicLinks(ContentsItems);

    const size_t items = ContentsItems.size();
    const bool reuse = &extensions == &ExtensionList && !m_sliceScanners.empty()
        && m_sliceItems.size() == m_sliceScanners.size() + 1;
    struct TTask {
        size_t FirstRun;
        size_t EndRun;
        size_t Slice;
    };
    std::vector<std::pair<size_t, size_t>> runs; // items first..end
    std::vector<TTask> tasks;
    constexpr size_t runSize = 32;
    const size_t slices = reuse ? m_sliceScanners.size() : 1;
    for (size_t slice = 0; slice < slices; ++slice) {
        const size_t from = reuse ? std::min(m_sliceItems[slice], items) : 0;
        const size_t to = reuse && slice + 1 < slices ? std::min(m_sliceItems[slice + 1], items) : items;
        const size_t first = runs.size();
        for (size_t n = from; n < to; n += runSize)
            runs.emplace_back(n, std::min(n + runSize, to));
        if (reuse)
            tasks.push_back({first, runs.size(), slice});
    }
    if (!reuse) {
        for (size_t run = 0; run < runs.size(); ++run)
            tasks.push_back({run, run + 1, 0});
    }
    if (texts != nullptr)
        texts->assign(runs.size(), QString());
    if (bytes != nullptr)
        bytes->assign(runs.size(), QByteArray());
    if (tocLines != nullptr)
        tocLines->assign(runs.size(), QByteArray());

    const auto writeRun = [&](size_t run, TSingleHtmlWriter* writer) {
            const auto [first, last] = runs[run];
            qsizetype expected = 0;
            for (size_t n = first; n < last; ++n) {
                const TContentsItem& item = *ContentsItems[n];
                expected += item.Style.size() + item.Content.size() + item.Title.size() + 160;
            }
            // Encoded, the text is made again in the writer's buffer.
            QString own;
            QString& text = bytes != nullptr ? writer->Run : own;
            text.resize(0);
            text.reserve(expected + expected / 16);
            for (size_t n = first; n < last; ++n)
                writeSingleHtmlPage(*ContentsItems[n], *writer, links, extensions, text);
            if (bytes != nullptr)
                (*bytes)[run] = text.toUtf8();
            else
                (*texts)[run] = std::move(text);
            if (tocLines != nullptr) {
                QString toc;
                qsizetype tocSize = 0;
                for (size_t n = first; n < last; ++n)
                    tocSize += tocLineSize(*ContentsItems[n]);
                toc.reserve(tocSize);
                for (size_t n = first; n < last; ++n)
                    appendTocLine(toc, *ContentsItems[n]);
                (*tocLines)[run] = toc.toUtf8();
            }
    };

    std::vector<std::unique_ptr<TSingleHtmlWriter>> writers;
    if (reuse) {
        // Any thread may take runs, HelpWriteSingleHtml's too.
        TSingleHtmlHelp help;
        help.Write = writeRun;
        help.Extensions = &extensions;
        for (const TTask& task : tasks) {
            writers.push_back(std::make_unique<TSingleHtmlWriter>(m_sliceScanners[task.Slice].get()));
            help.Slices.push_back({task.FirstRun, task.EndRun, false, writers.back().get()});
        }
        {
            const std::lock_guard<std::mutex> hold(m_helpLock);
            m_help = &help;
        }
        const int threads = OutputThreads > 0 ? OutputThreads : QThreadPool::globalInstance()->maxThreadCount();
        std::vector<int> workers(size_t(std::max(threads, 1)));
        ForEachPage(workers, OutputThreads, [&](int) { takeSingleHtmlRuns(help); });
        std::unique_lock<std::mutex> hold(m_helpLock);
        m_help = nullptr;
        m_helpDone.wait(hold, [&help] { return help.Helpers == 0; });
    } else {
        // A writer a thread at work, handed from run to run.
        std::mutex lock;
        std::vector<TSingleHtmlWriter*> idle;
        ForEachPage(tasks, OutputThreads, [&](const TTask& task) {
            TSingleHtmlWriter* writer = nullptr;
            {
                const std::lock_guard<std::mutex> hold(lock);
                if (idle.empty()) {
                    auto made = std::make_unique<TSingleHtmlWriter>(nullptr);
                    made->Own = std::make_unique<THTMLRefer>(extensions);
                    made->Refer = made->Own.get();
                    writers.push_back(std::move(made));
                    idle.push_back(writers.back().get());
                }
                writer = idle.back();
                idle.pop_back();
            }
            for (size_t run = task.FirstRun; run < task.EndRun; ++run)
                writeRun(run, writer);
            const std::lock_guard<std::mutex> hold(lock);
            idle.push_back(writer);
        });
    }
    if (announce)
        AnnounceSingleHtmlPages();
}

void TContents::HelpWriteSingleHtml()
{
    std::unique_lock<std::mutex> hold(m_helpLock);
    if (m_help == nullptr)
        return;
    TSingleHtmlHelp& help = *m_help;
    ++help.Helpers;
    hold.unlock();
    takeSingleHtmlRuns(help);
    hold.lock();
    --help.Helpers;
    m_helpDone.notify_all();
}

// A thread takes a whole slice no one has begun, with the writer whose
// scanner knows the slice's references already. Once every slice is begun,
// it takes runs from the end of the slice with most left, with a scanner of
// its own: those runs lie in few folders, so it has few references to look up.
void TContents::takeSingleHtmlRuns(TSingleHtmlHelp& help)
{
    std::unique_ptr<TSingleHtmlWriter> own;
    std::unique_lock<std::mutex> hold(m_helpLock);
    for (;;) {
        const auto slice = std::find_if(help.Slices.begin(), help.Slices.end(),
                                        [](const TSingleHtmlHelp::TSlice& one) { return !one.Begun; });
        if (slice != help.Slices.end()) {
            slice->Begun = true;
            while (slice->Front < slice->Back) {
                const size_t run = slice->Front++;
                hold.unlock();
                help.Write(run, slice->Writer);
                hold.lock();
            }
            continue;
        }
        const auto most = std::max_element(help.Slices.begin(), help.Slices.end(), [](const auto& a, const auto& b) {
            return a.Back - a.Front < b.Back - b.Front;
        });
        if (most == help.Slices.end() || most->Front == most->Back)
            return;
        const size_t run = --most->Back;
        hold.unlock();
        if (!own) {
            own = std::make_unique<TSingleHtmlWriter>(nullptr);
            own->Own = std::make_unique<THTMLRefer>(*help.Extensions);
            own->Refer = own->Own.get();
        }
        help.Write(run, own.get());
        hold.lock();
    }
}

void TContents::AnnounceSingleHtmlPages()
{
    for (const auto& item : ContentsItems) {
        if (item->Status == StatusLinked && item->Accessible)
            ReadInfo(this, item->Url);
    }
}

// A topic's part of the file: its heading, its page's styles and body with
// every reference re-addressed from the project folder and links to topic
// pages turned into links inside the file, and the way back to the top.
void TContents::writeSingleHtmlPage(const TContentsItem& item, TSingleHtmlWriter& writer,
                                    const TSingleHtmlLinks& links, const TExtensionList& extensions,
                                    QString& html) const
{
    appendHeading(html, item);
    if (item.Status == StatusUnsaved) {
        html += u"New Topic.";
        html += CRLF;
        return;
    }
    if (item.Status != StatusLinked || !item.Accessible)
        return;
    // Word's pages keep their styles apart from the link rewriting.
    const bool word = IsWordPage(item.All);
    if (word) {
        html += item.Style;
        html += CRLF;
    }
    const QString* text = &item.Content;
    if (!word && !item.Style.isEmpty()) {
        writer.Joined.resize(0);
        writer.Joined += item.Style;
        writer.Joined += item.Content;
        text = &writer.Joined;
    }
    THTMLRefer::FindCandidates(*text, extensions, writer.Candidates);
    const auto read = m_pageFiles.constFind(item.Url);
    const QString pageFolder = FolderOfFile(read != m_pageFiles.cend() ? *read : ItemFilePath(item));
    writer.Refer->KeepReferences(*text, pageFolder, writer.Candidates);
    appendRebased(html, pageFolder, *text, *writer.Refer, links, writer.Rebased);
    html += CRLF;
    if (qrx->SingleHtmlHasToc) {
        html += QStringLiteral("<p align=\"right\" class=\"back\">[<a href=\"#toc\">TOP</a>]</p>");
        html += CRLF;
    }
}

// RebaseReferences and the link rewriting in one pass, written straight
// into the file's text; each reference of a folder is worked out once.
// `refer` holds the page's references (KeepReferences).
void TContents::appendRebased(QString& html, const QString& pageFolder, const QString& text, const THTMLRefer& refer,
                              const TSingleHtmlLinks& links, std::vector<TSingleHtmlReference>& rebased) const
{
    const QString& root = qrx->RootDir;
    const bool inRoot = pageFolder == root;
    if (rebased.size() < size_t(refer.ReferenceCount()))
        rebased.resize(size_t(refer.ReferenceCount()));
    const std::vector<THTMLRefer::TPosition>& positions = refer.Positions;
    const QStringView page(text);
    qsizetype copied = 0;
    for (size_t n = 0; n < positions.size(); ++n) {
        const THTMLRefer::TPosition& position = positions[n];
        // Overlapping finds (only in odd text) would repeat characters.
        if (position.Start < copied)
            continue;
        html += page.mid(copied, position.Start - copied);
        copied = position.End;
        const QStringView piece = page.mid(position.Start, position.End - position.Start);
        // The reference belongs to the page's folder, which tells inRoot.
        const THTMLRefer::TReference& reference = *refer.Kept[n];
        TSingleHtmlReference& known = rebased[size_t(reference.Number)];
        if (!known.Known)
            known = singleHtmlReference(piece, reference.Path, reference.File, inRoot, root, links);
        if (known.Topic) {
            // "page.htm#part" becomes "#part", the page's own anchor: the
            // literal after the reference begins with the "#".
            qsizetype next = page.size();
            for (size_t m = n + 1; m < positions.size(); ++m) {
                if (positions[m].Start >= position.End) {
                    next = positions[m].Start;
                    break;
                }
            }
            if (next > position.End && page[position.End] == u'#')
                continue;
        }
        html += known.Text;
    }
    html += page.mid(copied);
}

QString TContents::ChangeLinkForSingleHtml(const QString& text) const
{
    if (qrx == nullptr)
        return text;
    TExtensionList scanned;
    if (ExtensionList.Count() == 0)
        scanned.ScanProjectExtensions(qrx->RootDir);
    THTMLRefer refer(ExtensionList.Count() == 0 ? scanned : ExtensionList);
    return ChangeLinkForSingleHtml(text, topicLinks(ContentsItems), refer);
}

QString TContents::ChangeLinkForSingleHtml(const QString& text, const TSingleHtmlLinks& links,
                                           THTMLRefer& refer) const
{
    if (qrx == nullptr || links.First.empty())
        return text;
    QStringList pieces;
    refer.GetTemplate(text, qrx->RootDir, pieces);
    if (pieces.size() == 1)
        return text;
    return changeLinks(pieces, links);
}
