#pragma once

#include "TContentsItem.h"
#include "StringViewMap.h"
#include "TExtensionList.h"
#include "TSortedFileList.h"
#include "TTextForWeb.h"
#include "TThcObject.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TCHMProject;
class THTMLRefer;
class TPageTemplate;
class TQrx;
class TopicNode;
struct TMakePagesPara;

// The flattened, annotated copy of the project's topic tree that every
// output walks: one item per topic in pre-order, with its page loaded,
// chapter numbers, previous/next links and breadcrumb. One object serves one
// build.
class TContents : public TThcObject {
public:
    using TItemList = std::vector<std::unique_ptr<TContentsItem>>;

    TContents();
    ~TContents() override;

    // Rebuilds both item lists from the project's tree, loading every page.
    // DefaultPage, HasUnsavedpage, Texts and FileListForCopy are kept.
    // Throws EQuorixError when the project folder is a Windows path.
    void Fill();
    // Chapter numbers and the sibling flags of ContentsItems.
    void preprocess();
    TContentsItem* GetContentsItem(int Index) const { return ContentsItems[size_t(Index)].get(); }

    // HTML Help lists (the bodies of the ".hhc" and ".hhk" files and the
    // context map), as the bytes they are written as: names in the help
    // language's code page (`ansiCodePage` when the language has none, 0:
    // the system's), page addresses as the file system names files (UTF-8).
    QByteArray MakeHHCList(int ansiCodePage = 0) const;
    QByteArray MakeHHKList() const;
    // [ALIAS] lines and "#define" lines for topics with a context number.
    void MakeContextSensitive(QString& Alias, QString& Map) const;
    // The three into `chm` (TOC, IndexList, Alias and Map) at once: each
    // topic's title and address made once for both lists on every core
    // (OutputThreads), the contents and the index side by side.
    void MakeHtmlHelpLists(TCHMProject& chm, int ansiCodePage = 0) const;

    // The files an output copies (FileListForCopy): every page of the
    // project and what it refers to, recursively, never a file outside the
    // project folder (each one left out is reported through FOnInfo).
    // Starts the list afresh from the extensions found in the project folder.
    // `beside`, when set, is called on the calling thread once the pages'
    // references are found, before they are walked: what it starts on other
    // threads runs while the list is filled.
    void PrepareCopyFile(const std::function<void()>& beside = {});
    // Adds the HTML Help template's references (not the template itself)
    // and the default topic with its references.
    void PrepareCopyFileForCHM();
    // The same with the web help template and default topic.
    void PrepareCopyFileForWebHelp();
    // Drops the table-of-contents pages: the single file holds them.
    void PrepareCopyFileForSingleHtml();
    // Adds FileName (a native path) and everything it refers to.
    void GetAllRefers(const QString& FileName);

    // Page templates: each accessible table-of-contents page that takes the
    // template (ApplyTemp false) merged with `pageTemplate`, with its title,
    // previous/next links and breadcrumb, and handed to `write`. A page
    // outside the project folder is left out, as it is from the copy list.
    // `customize`, when set, may change the merge's input first (the text
    // before and after the body, a marked page).
    using TTemplatedPageEvent = std::function<void(const TContentsItem& item, const QString& page)>;
    using TPageParaEvent = std::function<void(const TContentsItem& item, TMakePagesPara& para)>;
    void MakeTemplatedPages(TPageTemplate& pageTemplate, const TTemplatedPageEvent& write,
                            const TPageParaEvent& customize = {});
    // The native path of an item's page.
    QString ItemFilePath(const TContentsItem& item) const;
    // An item's page relative to the project folder ("/" separators) as its
    // file is named on disk, which may differ in case from Url; Url with "/"
    // when Fill read no file for it.
    QString PageUrl(const TContentsItem& item) const;
    // `text`, the page at `pageFile` (native), with its references naming
    // files as they are on disk where the project spells them in another
    // case; `text` itself when the collection met no such reference.
    QString WithFileNames(const QString& pageFile, const QString& text);

    // --- Web help output (TContentsWebHelp.cpp) ---
    // Pages and referenced files into `topicsFolder` (native, trailing
    // separator), with the web help template (or the synchronisation script
    // when there is none).
    void OutputPagesWebHelp(const QString& topicsFolder);
    // Search records (Texts) of the pages written into `topicsFolder`.
    void GetTextsForSearch(const QString& topicsFolder);
    // Tree images and topic icons of the web help set (CDir + "webhelp/")
    // into the output folder's "icons".
    void CopyIconForWebHelp(const QString& outputFolder);
    QString MakeJs();         // the script-driven contents tree
    QString MakeHTML();       // the static contents tree
    QString MakeIndexForWeb(); // the keyword index options
    QString OutputSearchJS() const; // "data.js"

private:
    QString MakeWebTree(bool scripted) const;
    // Titles of the pages written into the topics folder, by native path.
    QHash<QString, QString> m_webTitles;

public:
    // --- end of web help output ---

    // --- Single HTML output (TContentsSingleHtml.cpp) ---
    // Every file of the copy list into `outputFolder` (native, trailing
    // separator), in its place relative to the project folder.
    void OutputPagesSingleHTML(const QString& outputFolder);
    // The linked table of contents: one line per topic, indented by level,
    // pointing at the topic's anchor "A" + index; its own anchor is "toc".
    QString MakeSingleHtmlTOC() const;
    // Every topic as a numbered heading followed by its styles and body,
    // links between topics pointing inside the file.
    QString MakeSingleHtml();
    // The same appended to `html`: the text runs to tens of megabytes.
    void AppendSingleHtml(QString& html);
    // The same as UTF-8, preceded by MakeSingleHtmlTOC when `withToc`, in
    // parts to be written one after the other: made on OutputThreads
    // threads, the pages encoded where they are written. Each page is
    // reported through FOnInfo as it is made, or, unless `announce`, when
    // AnnounceSingleHtmlPages is called (from the thread that reports).
    std::vector<QByteArray> MakeSingleHtmlUtf8(bool withToc, bool announce = true);
    void AnnounceSingleHtmlPages();
    // Called from another thread while MakeSingleHtmlUtf8 runs: takes runs
    // of pages its threads have not begun, from the ends, until none is
    // left; returns at once when no file is being made.
    void HelpWriteSingleHtml();
    // A page's text split into `pieces` (text and references by turns), its
    // references re-addressed from the project folder, where a combined page
    // lies, and named as the files are on disk; `rebased` keeps each answer.
    void RebaseReferences(const TContentsItem& item, const QString& text, THTMLRefer& refer,
                          QHash<QString, QString>& rebased, QStringList& pieces) const;
    // `text` (relative to the project folder) with each link to a topic page
    // turned into "#A" + the first topic showing it; "page.htm#x" becomes "#x".
    QString ChangeLinkForSingleHtml(const QString& text) const;
    // The lower-cased page links of the accessible topics, each to the first
    // topic showing it: built once for a whole file.
    struct TSingleHtmlLinks;
    QString ChangeLinkForSingleHtml(const QString& text, const TSingleHtmlLinks& links, THTMLRefer& refer) const;

private:
    struct TSingleHtmlReference;
    // `path` is where `piece` leads from its page's folder, `file` the file it names there (empty when none).
    static TSingleHtmlReference singleHtmlReference(QStringView piece, const QString& path, const QString& file,
                                                    bool inRoot, const QString& root, const TSingleHtmlLinks& links);
    struct TSingleHtmlWriter;
    struct TSingleHtmlHelp;
    std::mutex m_helpLock; // guards m_help and what it points to
    std::condition_variable m_helpDone;
    TSingleHtmlHelp* m_help = nullptr; // the file being made, while another thread may help
    void writeSingleHtml(std::vector<QString>* texts, std::vector<QByteArray>* bytes,
                         std::vector<QByteArray>* tocLines, bool announce);
    void writeSingleHtmlPage(const TContentsItem& item, TSingleHtmlWriter& writer, const TSingleHtmlLinks& links,
                             const TExtensionList& extensions, QString& html) const;
    void appendRebased(QString& html, const QString& pageFolder, const QString& text, const THTMLRefer& refer,
                       const TSingleHtmlLinks& links, std::vector<TSingleHtmlReference>& rebased) const;
    void takeSingleHtmlRuns(TSingleHtmlHelp& help);

public:
    // --- end of single HTML output ---

    // Threads reading, decoding and cleaning the pages in Fill: 0 one per
    // core, 1 every page in the calling thread. The items are the same.
    int FillThreads = 0;
    // Threads scanning and writing the pages of an output (the copy
    // list, the single HTML file): 0 one per core, 1 every page in the
    // calling thread. The output is the same.
    int OutputThreads = 0;

    QString CDir;         // the program's data folder, with trailing separator ("new.htm" is read from it)
    TQrx* qrx = nullptr;  // the open project; not owned
    TItemList ContentsItems;
    TItemList NonContentsItems; // pages out of the table of contents
    std::vector<TTextForWeb> Texts;
    TSortedFileList FileListForCopy;
    TExtensionList ExtensionList; // extensions the reference scanners look for
    int UnsavedIndex = 1;     // number of the next unsaved topic
    int HtmlHelpCodepage = 0; // code page of the project's language; 0 when unknown
    bool HasUnsavedpage = false;
    QString DefaultPage;      // Url of the first linked topic met
    TContentsItem* lastItem = nullptr; // the previous accessible item while filling

private:
    // Appends an item for each node below `parentNode` to `fillTo`, in
    // pre-order, and queues the pages of linked topics for reading.
    void AddItems(const TopicNode* parentNode, TItemList& fillTo);
    // Completes the items of one list with the pages read, in the walk's
    // order: reports, the chain of neighbours and the breadcrumbs.
    void Fill2(TItemList& items);
    // Pages are independent: each linked topic's page is read, decoded and
    // cleaned ahead of the walk, in tree order, on FillThreads threads.
    struct TLoadedPage;
    static void ReadPage(TLoadedPage& page); // on any thread
    QString LoadPage(TContentsItem& item);
    void LoadNewPage(TContentsItem& item);
    QString NewPageTemplate();
    // The native path of a stored page link, or empty when it cannot name a
    // file here (no project folder, or a Windows path, which is reported).
    QString PageFilePath(const QString& url);

    // The native path of a project-relative setting (template, default
    // topic), anchor dropped; empty when blank or a Windows path.
    QString SettingFilePath(const QString& storedPath) const;
    void CollectTemplateAndDefault(const QString& templatePath, const QString& defaultTopic);
    // The copy list kept to the project folder (done once per build).
    void ConfineCopyList();
    // Scans the project's extensions (ExtensionList), then finds the files
    // each page Fill read refers to ahead, on OutputThreads threads; the
    // walk of GetAllRefers follows them in its own order.
    struct TPageReferences;
    void findPageReferences(TPageReferences& found);
    void collectRefers(const QString& FileName, const TPageReferences* found);

    // The text of each page Fill read that is the file's text unchanged (no
    // Word markup removed), by lower-cased path: the collection of
    // references scans it rather than reading the file again.
    TStringTable<QString> m_pageTexts;
    TStringTable<QString> m_pageFiles; // the file each page Url was read from
    std::unique_ptr<THTMLRefer> m_refer; // one scanner per collection; it keeps what exists
    // The scanners that found the pages' references ahead, one a slice of
    // the pages in tree order, and each slice's first item (ContentsItems,
    // then NonContentsItems, counted on; the last entry their count): the
    // single HTML file asks them about the same references again.
    std::vector<std::unique_ptr<THTMLRefer>> m_sliceScanners;
    std::vector<size_t> m_sliceItems;
    TStringViewSet m_scanned; // lower-cased paths whose references were collected
    TStringViewSet m_scannedAsNamed; // the same paths as they were named, looked up without lowering
    TStringViewSet m_refused; // lower-cased paths reported as outside the project
    std::vector<TLoadedPage> m_loaded; // the pages read, taken by LoadPage in turn
    size_t m_nextLoaded = 0;
    bool m_newPageLoaded = false;
    QString m_newPage;
};
