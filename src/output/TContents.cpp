#include "TContents.h"

#include "Entities.h"
#include "HtmlCleanup.h"
#include "Languages.h"
#include "PageFiles.h"
#include "PageParts.h"
#include "PageThreads.h"
#include "Paths.h"
#include "ProgramFolder.h"
#include "QuorixError.h"
#include "THTMLRefer.h"
#include "TQrx.h"
#include "TextSearch.h"

#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

namespace {

// One ancestor in a breadcrumb: its entity-encoded title and its link.
struct TCrumb {
    QString Title;
    QString Url;
};

QString Breadcrumb(const QString& url, const std::vector<TCrumb>& ancestors)
{
    QString navigation;
    for (const TCrumb& crumb : ancestors) {
        if (!TrimBlanks(crumb.Url).isEmpty())
            navigation += QLatin1String("<A href=\"") + RelativeUrl(url, crumb.Url) + QLatin1String("\">")
                + crumb.Title + QLatin1String("</A> &gt; ");
        else
            navigation += crumb.Title + QLatin1String(" &gt; ");
    }
    return navigation;
}

// The breadcrumb of the last page asked for, kept while the ancestors stay
// and the pages lie in the same folder (the same text up to the last
// separator, where RelativeUrl starts from).
class TSharedCrumbs {
public:
    void Clear() { m_valid = false; }
    QString For(const QString& url, const std::vector<TCrumb>& ancestors)
    {
        const QStringView folder = folderOf(url);
        if (m_valid && !folder.isEmpty() && folder == QStringView(m_folder))
            return m_navigation;
        m_navigation = Breadcrumb(url, ancestors);
        m_folder = folder.toString();
        m_valid = true;
        return m_navigation;
    }

private:
    static QStringView folderOf(const QString& url)
    {
        qsizetype i = url.size() - 1;
        while (i >= 0 && url[i] != u'/' && url[i] != u'\\')
            --i;
        return QStringView(url).first(i + 1);
    }

    bool m_valid = false;
    QString m_folder;
    QString m_navigation;
};

// "parent.number", or "number" without a parent, with a dot after it when
// `dotted`: made in one string, as tens of thousands of them are.
QString chapterNumber(const QString* parent, int number, bool dotted)
{
    char16_t buffer[12];
    const QStringView digits = DecimalDigits(buffer, number);
    const QStringView above = parent != nullptr ? QStringView(*parent) : QStringView();
    const qsizetype size = above.size() + (parent != nullptr ? 1 : 0) + digits.size() + (dotted ? 1 : 0);
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    out = std::copy(above.utf16(), above.utf16() + above.size(), out);
    if (parent != nullptr)
        *out++ = u'.';
    out = std::copy(digits.utf16(), digits.utf16() + digits.size(), out);
    if (dotted)
        *out = u'.';
    return text;
}

} // namespace

struct TContents::TLoadedPage {
    QString Path;    // native (the project folder until read); empty when the Url names no file here
    THashedKey Url;  // hashed by the reading thread, as Key
    QString Text;    // the file's text
    THashedKey Key;  // Path lower-cased, when Text is kept
    QString All;
    QString Content;
    QString Style;
    QString DiskUrl; // the path below the project folder the page was read from, when it lies there
    bool Missing = false;
    bool Unchanged = false; // no Word markup was removed
};

void TContents::ReadPage(TLoadedPage& page)
{
    if (page.Path.isEmpty())
        return;
    // A page read by the name the project gives it needs no matching of
    // names on disk; only a missing (or empty) one is looked for without case.
    const QString root = page.Path;
    page.Url = THashedKey(std::move(page.Url.Text));
    const QString written = JoinProjectPath(page.Path, page.Url.Text);
    QString text = ReadTextFile(written);
    if (text.isEmpty()) {
        page.Path = ProjectFilePath(page.Path, page.Url.Text);
        if (page.Path != written)
            text = ReadTextFile(page.Path);
    } else {
        page.Path = written;
    }
    // A missing page reads as empty text; only then is it worth asking
    // whether the file is there at all.
    if (text.isEmpty() && !QFileInfo(page.Path).isFile()) {
        page.Missing = true;
        return;
    }
    page.All = CleanWordHtml(text);
    // A page without Word's markup comes back as the same string.
    page.Unchanged = page.All.constData() == text.constData() || page.All == text;
    if (page.Unchanged) {
        page.Text = text;
        page.Key = THashedKey(LowerCased(page.Path));
    }
    page.Content = GetBody(page.All);
    page.Style = ExtractHeadStyles(page.All);
    if (page.Path.startsWith(root))
        page.DiskUrl = page.Path.mid(root.size());
}

TContents::TContents()
    : CDir(WithTrailingSeparator(ProgramDataFolder()))
{
}

TContents::~TContents() = default;

void TContents::Fill()
{
    if (qrx == nullptr)
        return;
    if (IsWindowsAbsolutePath(qrx->RootDir))
        throw EQuorixError(QStringLiteral("The project folder \"%1\" is a Windows path. Open the project from its "
                                          "folder on this computer, or set the root folder in the project settings.")
                               .arg(qrx->RootDir));
    ContentsItems.clear();
    NonContentsItems.clear();
    UnsavedIndex = 1;
    lastItem = nullptr;
    m_pageTexts.clear();
    m_pageFiles.clear();
    m_newPageLoaded = false;
    m_newPage.clear();

    m_loaded.clear();
    m_nextLoaded = 0;
    AddItems(qrx->tnTableOfContents, ContentsItems);
    AddItems(qrx->tnUnvisiblePages, NonContentsItems);
    ForEachPage(m_loaded, FillThreads, ReadPage);
    // Sized once: growing by rehashing tens of thousands of paths costs more.
    m_pageFiles.reserve(qsizetype(m_loaded.size()));
    m_pageTexts.reserve(qsizetype(m_loaded.size()));
    Fill2(ContentsItems);
    lastItem = nullptr;
    Fill2(NonContentsItems);
    m_loaded.clear();
    m_loaded.shrink_to_fit();
    if (!ContentsItems.empty())
        preprocess();
    HtmlHelpCodepage = LanguageTable().GetCodepageById(qrx->Language);
    const QString defaultFile = SettingFilePath(qrx->DefaultTopic);
    if (!defaultFile.isEmpty() && !QFileInfo(defaultFile).isFile())
        ReadInfo(this, QStringLiteral("Warning: The default topic \"%1\" names a page that does not exist.")
                           .arg(qrx->DefaultTopic));
}

// One item for each node of the subtree, in pre-order, without recursion
// (nesting depth is unbounded); the page of each linked topic is queued
// for reading in the same order.
void TContents::AddItems(const TopicNode* parentNode, TItemList& fillTo)
{
    std::vector<const TopicNode*> path{parentNode}; // the node's ancestors, down from parentNode
    for (const TopicNode* node = parentNode->next(parentNode); node != nullptr; node = node->next(parentNode)) {
        const TLeftTreeData& entry = node->entry();
        while (path.back() != node->parent())
            path.pop_back();
        const int level = int(path.size());
        path.push_back(node);

        fillTo.push_back(std::make_unique<TContentsItem>());
        TContentsItem& item = *fillTo.back();
        item.Index = int(fillTo.size()) - 1;
        item.Title = node->text();
        item.Level = level;
        item.Icon = node->imageIndex() + 1;
        item.Status = entry.Status;
        item.Keywords = entry.Keywords;
        item.ContextNumber = entry.ContextNumber;
        item.ApplyTemp = entry.ApplyTemp;
        if (entry.Status == StatusLinked || entry.Status == StatusOutside)
            item.Url = entry.Url;
        if (entry.Status != StatusLinked)
            continue;
        TLoadedPage page;
        // Windows paths are reported by LoadPage, in the walk's order.
        // The path is made by the reading thread: it asks the disk.
        if (!item.Url.isEmpty() && !qrx->RootDir.isEmpty() && !IsWindowsAbsolutePath(item.Url)) {
            page.Path = qrx->RootDir;
            page.Url.Text = item.Url;
        }
        m_loaded.push_back(std::move(page));
    }
}

namespace {

// Items in a row that share their ancestors and so the breadcrumbs made
// for them, from First up to Last (excluded).
struct TCrumbRun {
    size_t First = 0;
    size_t Last = 0;
    std::vector<TCrumb> Ancestors;
};

} // namespace

// Takes the pages read, reports what is missing, and links each accessible
// item to its neighbours and ancestors. The order of things is the serial
// walk's; the links themselves, a relative path each, are made on every core.
void TContents::Fill2(TItemList& items)
{
    const size_t count = items.size();
    std::vector<QString> urls(count); // PageUrl of each item that needs it
    std::vector<qsizetype> previous(count, -1);
    std::vector<qsizetype> next(count, -1);
    std::vector<TCrumbRun> runs;
    std::vector<TCrumb> ancestors;
    bool newRun = true;
    qsizetype lastAccessible = -1;
    for (size_t i = 0; i < count; ++i) {
        TContentsItem& item = *items[i];
        const size_t level = size_t(item.Level);
        if (ancestors.size() != level - 1) {
            ancestors.resize(level - 1);
            newRun = true;
        }
        if (item.Status == StatusLinked) {
            if (DefaultPage.isEmpty())
                DefaultPage = item.Url;
            urls[i] = LoadPage(item);
        } else if (item.Status == StatusUnsaved) {
            HasUnsavedpage = true;
            if (DefaultPage.isEmpty())
                DefaultPage = QStringLiteral("$$unsavedpage1.htm");
            item.Url = QStringLiteral("$$unsavedpage") + QString::number(UnsavedIndex++) + QStringLiteral(".htm");
            LoadNewPage(item);
            ReadInfo(this, QStringLiteral("Warning: The page of the topic \"%1\" has not been saved yet; save it so "
                                          "that its text is in the outputs.")
                               .arg(item.Title));
        }
        // In pre-order a node's children come right after it.
        const bool hasChildren = i + 1 < count && items[i + 1]->Level > item.Level;
        // Links name the files as they are on disk, which a project made on
        // Windows may spell in another case than its Urls.
        if (urls[i].isNull() && (item.Accessible || hasChildren))
            urls[i] = ToSlashes(item.Url);
        if (item.Accessible) {
            if (newRun)
                runs.push_back({i, i, ancestors});
            runs.back().Last = i + 1;
            newRun = false;
            // Pages without text are not in the chain: neighbours are the
            // nearest accessible items in pre-order.
            if (lastAccessible >= 0) {
                previous[i] = lastAccessible;
                next[size_t(lastAccessible)] = qsizetype(i);
            }
            lastAccessible = qsizetype(i);
            lastItem = &item;
        }
        if (hasChildren) {
            ancestors.push_back({EncodeEntities(item.Title), item.Status == StatusOutside ? QString() : urls[i]});
            newRun = true;
        }
    }
    ForEachPage(runs, FillThreads, [&](const TCrumbRun& run) {
        // A breadcrumb depends on the ancestors and on the folder of the
        // page only: siblings in one folder share one text.
        TSharedCrumbs crumbs;
        for (size_t i = run.First; i < run.Last; ++i) {
            TContentsItem& item = *items[i];
            if (!item.Accessible)
                continue;
            const QString& url = urls[i];
            item.Navigation = crumbs.For(url, run.Ancestors);
            if (previous[i] >= 0)
                item.LastPage = RelativeUrl(url, urls[size_t(previous[i])]);
            if (next[i] >= 0)
                item.NextPage = RelativeUrl(url, urls[size_t(next[i])]);
        }
    });
}

// Takes the next page read for a linked item; returns the page's Url as
// the file is named on disk, or a null string when Fill read none.
QString TContents::LoadPage(TContentsItem& item)
{
    TLoadedPage page = std::move(m_loaded[m_nextLoaded++]);
    if (page.Path.isEmpty()) {
        PageFilePath(item.Url); // reports a Windows path
        return QString();
    }
    if (page.Missing) {
        // An outside address ("mailto:") is no page of the project to miss.
        if (!IsOutsideAddress(item.Url) && !QFileInfo(PageFilePath(SplitUrlAnchor(item.Url).Page)).isFile())
            ReadInfo(this, QStringLiteral("Warning: The page \"%1\" of the topic \"%2\" does not exist.")
                               .arg(item.Url, item.Title));
        return QString();
    }
    // Moved, not copied: the strings were made on the reading threads.
    item.All = std::move(page.All);
    m_pageFiles.insert(std::move(page.Url), std::move(page.Path));
    if (page.Unchanged)
        m_pageTexts.insert(std::move(page.Key), std::move(page.Text));
    item.Content = std::move(page.Content);
    item.Style = std::move(page.Style);
    item.Accessible = true;
    return std::move(page.DiskUrl);
}

void TContents::LoadNewPage(TContentsItem& item)
{
    item.All = NewPageTemplate();
    item.Content = GetBody(item.All);
    item.Accessible = true;
}

// Read once per Fill: every unsaved topic shows the same new page.
QString TContents::NewPageTemplate()
{
    if (m_newPageLoaded)
        return m_newPage;
    m_newPageLoaded = true;
    if (qrx->DefaultTemplate) {
        m_newPage = ReplaceNoCase(ReadTextFile(CDir + QStringLiteral("new.htm")), QStringLiteral("($CHARSET$)"),
                                  qrx->Encoding);
        return m_newPage;
    }
    if (qrx->CustomTemplate.isEmpty())
        return m_newPage;
    const QString path = ResolveProjectPath(qrx->RootDir, qrx->CustomTemplate);
    if (IsWindowsAbsolutePath(path)) {
        ReadInfo(this, QStringLiteral("The page template \"%1\" is a Windows path and cannot be read here; "
                                      "new pages are left empty.")
                           .arg(qrx->CustomTemplate));
        return m_newPage;
    }
    if (IsAbsolutePath(path))
        m_newPage = ReadTextFile(path);
    return m_newPage;
}

QString TContents::PageFilePath(const QString& url)
{
    if (url.isEmpty() || qrx->RootDir.isEmpty())
        return QString();
    if (IsWindowsAbsolutePath(url)) {
        ReadInfo(this, QStringLiteral("The page \"%1\" is a Windows path and cannot be read here.").arg(url));
        return QString();
    }
    return ProjectFilePath(qrx->RootDir, url);
}

// The recursion over levels of siblings runs on an explicit stack of
// levels: a cursor walks the list once; each frame numbers the siblings of
// one level and remembers the item whose children it descended into.
void TContents::preprocess()
{
    struct Frame {
        int Level;
        int Number;      // sibling counter
        QString Chapter; // chapter text of the parent
        int Parent;      // the item whose children are being numbered below, or -1
    };
    const int count = int(ContentsItems.size());
    if (count == 0)
        return;
    auto item = [this](int index) -> TContentsItem& { return *ContentsItems[size_t(index)]; };

    int cursor = 0;
    std::vector<Frame> frames{{item(0).Level, 1, QString(), -1}};
    bool numberAtCursor = true;
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (numberAtCursor) {
            TContentsItem& current = item(cursor);
            const bool top = frame.Level == 1;
            const QString childChapter = chapterNumber(top ? nullptr : &frame.Chapter, frame.Number, false);
            current.ChapterNumber = top ? chapterNumber(nullptr, frame.Number, true) : childChapter;
            if (cursor == count - 1) {
                current.HasChildNode = false;
                current.LastInTheSameLevel = true;
                frames.pop_back();
                numberAtCursor = false;
                continue;
            }
            const int nextLevel = item(cursor + 1).Level;
            if (nextLevel > frame.Level) {
                current.HasChildNode = true;
                frame.Parent = cursor;
                ++cursor;
                frames.push_back({nextLevel, 1, childChapter, -1});
                continue;
            }
            current.HasChildNode = false;
            current.LastInTheSameLevel = nextLevel != frame.Level;
            ++cursor;
        } else {
            // Back from the children of frame.Parent: the cursor stands on
            // the first item after them, or on the last item of the list.
            item(frame.Parent).LastInTheSameLevel = item(cursor).Level != frame.Level;
        }
        if (item(cursor).Level == frame.Level) {
            ++frame.Number;
            numberAtCursor = true;
        } else {
            frames.pop_back();
            numberAtCursor = false;
        }
    }
}
