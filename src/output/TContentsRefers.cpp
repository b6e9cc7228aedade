// The files an output copies: the project's pages and everything they refer
// to, collected by THTMLRefer and kept inside the project folder.
#include "TContents.h"

#include "MakePages.h"
#include "PageThreads.h"
#include "Paths.h"
#include "THTMLRefer.h"
#include "TPageTemplate.h"
#include "TQrx.h"
#include "TextSearch.h"

#include <QFileInfo>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// Files whose own references are collected too: asked of every reference
// of every page, so the name is not copied unless it is beyond ASCII.
bool refersToFiles(QStringView path)
{
    static const QStringList extensions{".html", ".htm", ".xml", ".js", ".css", ".shtml", ".shtm", ".sht"};
    const QStringView name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QStringView extension = name.mid(dot);
    if (std::any_of(extension.cbegin(), extension.cend(), [](QChar c) { return c.unicode() >= 0x80; }))
        return extensions.contains(extension.toString().toLower());
    return std::any_of(extensions.cbegin(), extensions.cend(), [&](const QString& known) {
        return QStringView(known).compare(extension, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

// What GetFiles answers for each page Fill read, by the page's lower-cased
// path (m_pageTexts' key), with what the walk asks of each file: judged
// ahead with the answers.
struct TContents::TPageReferences {
    struct TFile {
        QString Key;   // TSortedFileList::Key
        QString Lower; // LowerCased
        bool Allowed = false; // FileListForCopy.Allows
    };
    struct TPage {
        QString File; // the path the answer is for
        QString Existing; // the file File names (THTMLRefer::ExistingFile)
        bool ExistingAllowed = false; // FileListForCopy.Allows(Existing)
        const QString* Text = nullptr;
        QStringList Files;
        std::vector<TFile> Judged; // one for each of Files
        bool MatchedWithoutCase = false;
    };
    std::vector<TPage> Pages;
    TStringViewMap<size_t> ByKey; // index in Pages

    const TPage* Of(const QString& key, const QString& file) const
    {
        const auto at = ByKey.find(key);
        return at != ByKey.end() && Pages[at->second].File == file ? &Pages[at->second] : nullptr;
    }
};

QString TContents::ItemFilePath(const TContentsItem& item) const
{
    if (qrx == nullptr || qrx->RootDir.isEmpty() || item.Url.isEmpty() || IsWindowsAbsolutePath(item.Url))
        return QString();
    // Fill has joined the page's path already; joining it again asks the
    // disk once more for every topic of every output.
    const auto read = m_pageFiles.constFind(item.Url);
    if (read != m_pageFiles.cend() && read->startsWith(qrx->RootDir))
        return *read;
    return ProjectFilePath(qrx->RootDir, item.Url);
}

QString TContents::PageUrl(const TContentsItem& item) const
{
    if (item.Status == StatusLinked && item.Accessible && qrx != nullptr && !qrx->RootDir.isEmpty()) {
        const auto read = m_pageFiles.constFind(item.Url);
        if (read != m_pageFiles.cend() && read->startsWith(qrx->RootDir))
            return read->mid(qrx->RootDir.size());
    }
    return ToSlashes(item.Url);
}

QString TContents::WithFileNames(const QString& pageFile, const QString& text)
{
    if (!m_refer || !m_refer->MatchedWithoutCase() || pageFile.isEmpty())
        return text;
    return m_refer->WithFileNames(text, WithTrailingSeparator(QFileInfo(pageFile).absolutePath()));
}

QString TContents::SettingFilePath(const QString& storedPath) const
{
    if (qrx == nullptr || qrx->RootDir.isEmpty() || TrimBlanks(storedPath).isEmpty()
        || IsWindowsAbsolutePath(storedPath))
        return QString();
    return ProjectFilePath(qrx->RootDir, SplitUrlAnchor(storedPath).Page);
}

void TContents::ConfineCopyList()
{
    if (!FileListForCopy.IsConfined())
        FileListForCopy.ConfineTo(qrx == nullptr || IsWindowsAbsolutePath(qrx->RootDir) ? QString() : qrx->RootDir);
}

void TContents::PrepareCopyFile(const std::function<void()>& beside)
{
    FileListForCopy.Clear();
    ExtensionList.Clear();
    m_refer.reset();
    m_sliceScanners.clear();
    m_sliceItems.clear();
    m_scanned.clear();
    m_scannedAsNamed.clear();
    m_refused.clear();
    const QString root = qrx == nullptr || IsWindowsAbsolutePath(qrx->RootDir) ? QString() : qrx->RootDir;
    FileListForCopy.ConfineTo(root);
    if (root.isEmpty())
        return;
    TPageReferences found;
    findPageReferences(found);
    if (beside)
        beside();
    for (const TItemList* items : {&ContentsItems, &NonContentsItems}) {
        for (const auto& item : *items) {
            if (item->Status != StatusLinked)
                continue;
            // A link to a part of a page ("page.htm#part") is no page Fill
            // read, but its page is linked all the same.
            const auto read = m_pageFiles.constFind(item->Url);
            const QString path = read != m_pageFiles.cend() ? *read
                : item->Accessible                          ? ItemFilePath(*item)
                                                            : SettingFilePath(item->Url);
            if (!path.isEmpty())
                collectRefers(path, &found);
        }
    }
}

// A page's references are found and looked up on every core: each thread
// with a scanner of its own, as their tables are no one else's; files are
// taken not to change during the build, so every scanner answers alike.
// The walk then takes the answers in its own order.
void TContents::findPageReferences(TPageReferences& found)
{
    const int threads = OutputThreads > 0 ? OutputThreads : QThreadPool::globalInstance()->maxThreadCount();
    const QString root = qrx->RootDir;
    if (threads <= 1 || m_pageTexts.size() < 2) {
        ExtensionList.ScanProjectExtensions(root);
        return;
    }
    // The project's extensions are gathered, a listing of every folder,
    // while the pages are listed here.
    QFuture<void> scan = QtConcurrent::run([this, &root] { ExtensionList.ScanProjectExtensions(root); });
    std::vector<TPageReferences::TPage>& pages = found.Pages;
    pages.reserve(size_t(m_pageTexts.size()));
    found.ByKey.reserve(m_pageTexts.size());
    // In the tree's order, so that a slice keeps to few folders.
    std::vector<size_t> pageItems; // the item each page was first met at
    size_t itemIndex = 0;
    for (const TItemList* items : {&ContentsItems, &NonContentsItems}) {
        for (const auto& item : *items) {
            const size_t at = itemIndex++;
            const auto read = m_pageFiles.constFind(item->Url);
            if (read == m_pageFiles.cend())
                continue;
            const QString key = LowerCased(*read);
            const auto text = m_pageTexts.constFind(key);
            if (text == m_pageTexts.cend() || !found.ByKey.emplace(key, pages.size()).second)
                continue;
            pages.push_back({*read, QString(), false, &*text, {}, {}, false});
            pageItems.push_back(at);
        }
    }
    scan.waitForFinished();
    // Each scanner lists the folders it meets once. A few slices a thread,
    // so that the single HTML file's pages are shared out as whole slices,
    // each written with the scanner that knows its references.
    const size_t sliceCount = std::min(pages.size(), size_t(threads) * 2);
    std::vector<size_t> slices;
    m_sliceScanners.clear();
    m_sliceItems.clear();
    for (size_t n = 0; n < sliceCount; ++n) {
        slices.push_back(n);
        m_sliceScanners.push_back(std::make_unique<THTMLRefer>(ExtensionList));
        m_sliceItems.push_back(n == 0 ? 0 : pageItems[pages.size() * n / sliceCount]);
    }
    m_sliceItems.push_back(itemIndex);
    ForEachPage(slices, OutputThreads, [&](size_t slice) {
        THTMLRefer& refer = *m_sliceScanners[slice];
        TConfinedFolder confined; // as FileListForCopy's, which is no one else's
        confined.SetFolder(root);
        confined.ShareListing(&refer.Listing());
        TStringViewMap<TPageReferences::TFile> judged;
        for (size_t n = pages.size() * slice / sliceCount; n < pages.size() * (slice + 1) / sliceCount; ++n) {
            TPageReferences::TPage& page = pages[n];
            page.MatchedWithoutCase = refer.GetFiles(page.File, QStringView(*page.Text), page.Files);
            page.Existing = refer.ExistingFile(page.File);
            page.ExistingAllowed = !page.Existing.isEmpty() && confined.Contains(page.Existing);
            page.Judged.reserve(size_t(page.Files.size()));
            for (const QString& file : std::as_const(page.Files)) {
                // Pages name the same files over and over: each is judged
                // once a thread, and its keys shared.
                auto known = judged.find(file);
                if (known == judged.end()) {
                    // Both keys lower an ASCII path alike: one copy serves.
                    const std::optional<QString> ascii = LowerCasedAscii(file);
                    QString lower = ascii ? *ascii : file.toLower();
                    QString key = ascii ? lower : TSortedFileList::Key(file);
                    known = judged.emplace(file, TPageReferences::TFile{std::move(key), std::move(lower),
                                                                         confined.Contains(file)}).first;
                }
                page.Judged.push_back(known->second);
            }
        }
    });
}

void TContents::CollectTemplateAndDefault(const QString& templatePath, const QString& defaultTopic)
{
    const QString templateFile = SettingFilePath(templatePath);
    if (!templateFile.isEmpty()) {
        GetAllRefers(templateFile);
        // Pages are merged into it; the template itself is no page of the output.
        FileListForCopy.Remove(templateFile);
    }
    const QString defaultFile = SettingFilePath(defaultTopic);
    if (!defaultFile.isEmpty())
        GetAllRefers(defaultFile);
}

void TContents::PrepareCopyFileForCHM()
{
    if (qrx != nullptr)
        CollectTemplateAndDefault(qrx->HtmlHelpTemplate, qrx->DefaultTopic);
}

void TContents::PrepareCopyFileForWebHelp()
{
    if (qrx != nullptr)
        CollectTemplateAndDefault(qrx->WebHelpTemplateSame ? qrx->HtmlHelpTemplate : qrx->WebHelpTemplate,
                                  qrx->WebHelpDefaultSame ? qrx->DefaultTopic : qrx->WebHelpDefault);
}

void TContents::PrepareCopyFileForSingleHtml()
{
    // On this thread: the single HTML build writes the file's pages on
    // every other meanwhile.
    for (const auto& item : ContentsItems) {
        if (item->Accessible) {
            const QString path = ItemFilePath(*item);
            if (!path.isEmpty())
                FileListForCopy.Remove(path);
        }
    }
}

// Walks the references with a list of files still to scan rather than by
// recursion: chains of pages linking to their neighbours run as long as the
// project. Each file is scanned once, so reference cycles end.
void TContents::GetAllRefers(const QString& FileName)
{
    collectRefers(FileName, nullptr);
}

void TContents::collectRefers(const QString& FileName, const TPageReferences* found)
{
    ConfineCopyList();
    if (!m_refer)
        m_refer = std::make_unique<THTMLRefer>(ExtensionList);
    // A page read ahead is answered for by its scanner.
    QString key;
    const TPageReferences::TPage* page = nullptr;
    if (found != nullptr) {
        key = LowerCased(FileName);
        page = found->Of(key, FileName);
    }
    const QString start = page != nullptr ? page->Existing : m_refer->ExistingFile(FileName);
    if (page != nullptr && !start.isEmpty() && start != FileName)
        m_refer->NoteMatchedWithoutCase();
    if (start.isEmpty() || m_scannedAsNamed.count(start) != 0)
        return;
    const QString startKey = page != nullptr && start == FileName ? key : LowerCased(start);
    if (m_scanned.count(startKey) != 0)
        return;
    const auto leaveOut = [this](const QString& path) {
        if (m_refused.count(LowerCased(path)) != 0)
            return;
        m_refused.insert(LowerCased(path));
        ReadInfo(this, QStringLiteral("Not copied: \"%1\" lies outside the project folder.").arg(path));
    };
    if (!(page != nullptr ? page->ExistingAllowed : FileListForCopy.Allows(start))) {
        leaveOut(start);
        return;
    }

    // Each file to scan with its LowerCased.
    std::vector<std::pair<QString, QString>> pending{{start, startKey}};
    QStringList files;
    while (!pending.empty()) {
        const auto [file, key] = std::move(pending.back());
        pending.pop_back();
        m_scanned.insert(key);
        m_scannedAsNamed.insert(file);
        const TPageReferences::TPage* ahead = found != nullptr ? found->Of(key, file) : nullptr;
        if (ahead != nullptr) {
            if (ahead->MatchedWithoutCase)
                m_refer->NoteMatchedWithoutCase();
            for (qsizetype i = 0; i < ahead->Files.size(); ++i) {
                const QString& path = ahead->Files[i];
                const TPageReferences::TFile& judged = ahead->Judged[size_t(i)];
                if (FileListForCopy.ContainsKey(judged.Key))
                    continue;
                if (!judged.Allowed) {
                    leaveOut(path);
                    continue;
                }
                FileListForCopy.AddAllowed(path, judged.Key);
                if (refersToFiles(path) && m_scanned.count(judged.Lower) == 0)
                    pending.emplace_back(path, judged.Lower);
            }
            continue;
        }
        files.clear();
        const auto loaded = m_pageTexts.constFind(key);
        if (loaded != m_pageTexts.cend())
            m_refer->GetFiles(file, *loaded, files);
        else
            m_refer->GetFiles(file, files);
        for (const QString& path : std::as_const(files)) {
            if (FileListForCopy.Contains(path))
                continue;
            if (!FileListForCopy.Add(path)) {
                leaveOut(path);
                continue;
            }
            if (refersToFiles(path)) {
                QString lower = LowerCased(path);
                if (m_scanned.count(lower) == 0)
                    pending.emplace_back(path, std::move(lower));
            }
        }
    }
}

void TContents::MakeTemplatedPages(TPageTemplate& pageTemplate, const TTemplatedPageEvent& write,
                                   const TPageParaEvent& customize)
{
    ConfineCopyList();
    for (const auto& item : ContentsItems) {
        if (!item->Accessible || item->ApplyTemp)
            continue;
        const QString pageFile = ItemFilePath(*item);
        if (item->Status == StatusLinked && !FileListForCopy.Allows(pageFile))
            continue;
        TMakePagesPara para;
        para.Title = item->Title;
        para.Page = item->All;
        para.Previous = item->LastPage;
        para.Next = item->NextPage;
        para.Nav = item->Navigation;
        if (customize)
            customize(*item, para);
        para.Page = WithFileNames(pageFile, para.Page);
        write(*item, pageTemplate.Merge(pageFile, para));
    }
}
