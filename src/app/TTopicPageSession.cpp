/*
 * Loads the topic selected in the project tree into the page editor, source view and preview,
 * keeps the page's dirty flags current, and writes the page back. LoadTopic picks what to show
 * from the topic's status: a model page for an unsaved topic, the linked file, or nothing.
 * setClean records the loaded text as the baseline, and differsFromClean also accepts the editor's
 * own rewritten form of it, captured once through editorText. Tab changes carry the text between
 * editor, source view and m_page.CurrentSource. Selection and link changes first pass
 * SavedOrGivenUp or confirmChanged, and m_asking keeps a check from starting another question
 * while a prompt is open.
 */
#include "TTopicPageSession.h"

#include "HtmlCleanup.h"
#include "IDHTMLEdit.h"
#include "IUserPrompts.h"
#include "PagePreview.h"
#include "PageParts.h"
#include "PageSurroundings.h"
#include "Paths.h"
#include "TPageState.h"
#include "TQrx.h"
#include "TextSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

namespace {

// Only marked for translation here; Save translates it in the "TTopicPageSession" context when it
// opens the save dialog.
const char* const PageFilter = QT_TRANSLATE_NOOP("TTopicPageSession", "HTML 文件 (*.html, *.htm)|*.html;*.htm");
// Placeholders a template must keep; they are lowercase because templateTagsAccepted searches
// lowercased text.
const QString TitleTag = QStringLiteral("($title$)");
const QString ContentTag = QStringLiteral("($content$)");
// What a new page starts from when its model cannot be read.
const QString EmptyPage = QStringLiteral("<html>\r\n<head>\r\n<title></title>\r\n</head>\r\n<body>\r\n</body>\r\n</html>\r\n");

// A path ending in '/' is taken as a folder and returned as is; any other path gives the folder
// holding it with a trailing separator, so "/p/a.htm" gives "/p/".
QString folderOf(const QString& path)
{
    if (path.endsWith(QLatin1Char('/')))
        return path;
    return WithTrailingSeparator(QFileInfo(path).absolutePath());
}

// An existing file that grants no write at all is read-only, even to root.
bool isReadOnly(const QFileInfo& info)
{
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // isWritable alone can be true for root on a file without write bits, so the permission bits
    // are tested first.
    return (info.permissions() & anyWrite) == 0 || !info.isWritable();
}


} // namespace

// Only references are kept, so every object passed in must outlive the session.
TTopicPageSession::TTopicPageSession(TQrx& project, TPageState& page, IUserPrompts& prompts, IDHTMLEdit& editor,
                                     ITopicPageViews& views)
    : m_project(project)
    , m_page(page)
    , m_prompts(prompts)
    , m_editor(editor)
    , m_views(views)
{
}

// ---- the selection ------------------------------------------------------------

TopicNode* TTopicPageSession::focusedTopic() const
{
    // Only a single selected topic that is not a root counts; no selection, several topics or a
    // root give nullptr, which LoadTopic shows as no page.
    const QList<TopicNode*>& selection = m_project.Tree().selection();
    if (selection.size() != 1 || selection.front()->isRoot())
        return nullptr;
    return selection.front();
}

// Asked before the tree selection moves; false keeps the selection when the author cancelled or
// the save failed.
bool TTopicPageSession::SelectionMayChange()
{
    return SavedOrGivenUp();
}

// The flags are cleared before loading so the new topic never inherits the old page's dirtiness or
// undo history.
void TTopicPageSession::SelectionChanged()
{
    m_views.ShowMessage(QString());
    historyReset();
    m_page.IsDirty = false;
    m_page.SourceDirty = false;
    LoadTopic();
}

// A Windows-absolute URL is kept minus its anchor; a relative one is joined to the project folder
// by ProjectFilePath. With no usable project folder the result is empty, which editablePage then
// rejects.
QString TTopicPageSession::pageFileOf(const QString& url) const
{
    if (IsWindowsAbsolutePath(url))
        return StripAnchor(url);
    if (m_project.RootDir.isEmpty() || IsWindowsAbsolutePath(m_project.RootDir))
        return QString();
    return ProjectFilePath(m_project.RootDir, StripAnchor(url));
}

// Only .htm or .html files inside the project folder can be edited. The prefix test uses cleaned
// paths with a trailing separator, so "/p/rootx/a.htm" is not taken to lie in "/p/root".
bool TTopicPageSession::editablePage(const QString& file) const
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix != QLatin1String("htm") && suffix != QLatin1String("html"))
        return false;
    if (file.isEmpty() || IsWindowsAbsolutePath(file) || m_project.RootDir.isEmpty())
        return false;
    return QDir::cleanPath(file).startsWith(WithTrailingSeparator(QDir::cleanPath(m_project.RootDir)));
}

// The empty path tells the watcher to stop watching the previous file.
void TTopicPageSession::forgetPage()
{
    m_hasPage = false;
    m_loaded = TLoaded();
    if (OnWatchFile)
        OnWatchFile(QString());
}

// An empty message leaves whatever message is already shown.
void TTopicPageSession::disableViews(const QString& message)
{
    m_views.SetViewsEnabled(false);
    if (!message.isEmpty())
        m_views.ShowMessage(message);
}

// samePage must be worked out before forgetPage clears m_loaded.
void TTopicPageSession::LoadTopic()
{
    TopicNode* topic = focusedTopic();
    // Loaded again (saved, changed outside): the caret stays where it was.
    const bool samePage = m_hasPage && topic == m_loaded.Topic;
    forgetPage();
    if (topic == nullptr) {
        disableViews();
        return;
    }
    const TLeftTreeData& entry = topic->entry();
    // The time stays unknown until loadPageFile reads it; CheckOutsideChange does nothing
    // meanwhile.
    m_page.CurrentModifiedTime = TPageState::NoTimeKnown();
    m_page.CurrentStatus = entry.Status;
    // An unsaved topic has no file, so its URL is the project folder, the folder its preview
    // resolves links against.
    m_page.CurrentURL = entry.Status == StatusUnsaved ? m_project.RootDir : pageFileOf(entry.Url);
    // Recorded before loading so TopicLinkChanged can tell a real link change and
    // restoreLoadedLink can put the old link back.
    m_loaded = {topic, entry.Status, entry.Url};
    m_views.ShowMessage(QString());
    // Only while this load runs does setEditor keep the caret's bookmark; it is cleared right
    // after.
    m_keepSelection = samePage;
    switch (entry.Status) {
    case StatusUnsaved:
        loadModel(*topic);
        break;
    case StatusLinked:
        loadPageFile();
        break;
    case StatusOutside:
        // Saving would write the page shown before to the address.
        disableViews(QStringLiteral("This topic opens the outside address \"%1\"; it has no page to edit.").arg(entry.Url));
        break;
    // Any other status shows no page and no message.
    default:
        disableViews();
        break;
    }
    m_keepSelection = false;
}

void TTopicPageSession::loadModel(const TopicNode& topic)
{
    // Templates and projects using the default model read a model from the program folder, with
    // the charset placeholder filled from the project encoding; other projects read their custom
    // template, resolved against the project folder.
    const bool isTemplate = topic.topRoot() == m_project.tnTemplates;
    QString model;
    QString modelFile;
    if (isTemplate || m_project.DefaultTemplate) {
        modelFile = WithTrailingSeparator(ProgramFolder) + (isTemplate ? QStringLiteral("newtemp.htm") : QStringLiteral("new.htm"));
        model = ReplaceNoCase(ReadTextFile(modelFile), QStringLiteral("($CHARSET$)"), m_project.Encoding);
        // The editor's base folder is the model's folder so the model's relative links resolve.
        m_editorFolder = WithTrailingSeparator(ProgramFolder);
    } else {
        // A Windows-absolute project folder or template path gives no text, so the page falls back
        // to EmptyPage with the message below.
        modelFile = IsWindowsAbsolutePath(m_project.RootDir) ? QString()
                                                              : ResolveProjectPath(m_project.RootDir, m_project.CustomTemplate);
        model = IsWindowsAbsolutePath(modelFile) ? QString() : ReadTextFile(modelFile);
        m_editorFolder = folderOf(modelFile);
    }
    if (model.isEmpty()) {
        m_views.ShowMessage(QStringLiteral("The model of new pages \"%1\" cannot be read; the page starts empty.").arg(modelFile));
        model = EmptyPage;
    }
    m_page.CurrentSource = model;
    // m_declaredType matches the model, though Save re-derives the encoding of every new page
    // anyway.
    m_encoding = {GetEncodingType(model), true};
    m_declaredType = m_encoding.Type;
    m_hasPage = true;
    setClean();
    m_views.SetViewsEnabled(true);
    putIntoViews();
}

void TTopicPageSession::loadPageFile()
{
    const QString file = m_page.CurrentURL;
    const QFileInfo info(file);
    // Only an HTML file outside the project folder gets a message; other file types are disabled
    // silently.
    if (!editablePage(file)) {
        const bool html = QStringList{QStringLiteral("htm"), QStringLiteral("html")}.contains(info.suffix().toLower());
        disableViews(html ? QStringLiteral("The page \"%1\" lies outside the project folder; it cannot be edited here.").arg(file)
                          : QString());
        return;
    }
    QString error;
    // ReadPageFile fills m_encoding with the encoding the file was read in, which Save reuses.
    const QString text = ReadPageFile(file, m_encoding, &error);
    m_page.CurrentSource = CleanEditorHtml(text);
    if (m_page.CurrentSource.isEmpty()) {
        // A read error is shown as given; without one, a missing file and an empty page get their
        // own messages.
        if (error.isEmpty() && !info.exists())
            error = QStringLiteral("The page \"%1\" doesn't exist.").arg(file);
        else if (error.isEmpty())
            error = QStringLiteral("The page \"%1\" is empty.").arg(file);
        disableViews(error);
        return;
    }
    // Taken from the raw text, before cleanup, so Save can tell when the author changed the
    // declared charset.
    m_declaredType = GetEncodingType(text);
    m_editorFolder = folderOf(file);
    m_hasPage = true;
    setClean();
    m_views.SetViewsEnabled(true);
    // The read-only message wins over the locked one; only one is shown.
    if (isReadOnly(info))
        m_views.ShowMessage(QStringLiteral("Read-only file!"));
    else if (IsFileLocked(file))
        m_views.ShowMessage(QStringLiteral("This file is locked by another program!"));
    const QDateTime modified = info.lastModified();
    m_page.CurrentModifiedTime = modified.isValid() ? modified : TPageState::NoTimeKnown();
    putIntoViews();
    // Only a page that loaded is watched for outside changes.
    if (OnWatchFile)
        OnWatchFile(file);
}

// The loaded text becomes the baseline; its form in the editor is unknown until editorText
// captures it.
void TTopicPageSession::setClean()
{
    m_cleanText = m_page.CurrentSource;
    m_cleanEditorText.clear();
    m_haveCleanEditorText = false;
    m_page.IsDirty = false;
    m_page.SourceDirty = false;
}

void TTopicPageSession::putIntoViews()
{
    historyReset();
    showIn(m_views.ActiveTab());
}

// The editor is filled on every tab so returning to Edit never shows a stale page.
void TTopicPageSession::showIn(TPageTab tab)
{
    // The editor holds the page whatever the tab.
    setEditor(m_page.CurrentSource);
    if (tab == TPageTab::Source) {
        m_views.SetSourceText(m_page.CurrentSource);
        // The source view now matches CurrentSource, so it is not dirty.
        m_page.SourceDirty = false;
    } else if (tab == TPageTab::Preview) {
        renderPreview();
    }
}

// The editor counts as holding html when it already shows it, when html is the page last saved and
// the editor still shows what it showed then, or when html is the clean text and the editor shows
// its captured form; its folder and change count must also be unchanged.
void TTopicPageSession::setEditor(const QString& html)
{
    // The editor's own form of this page counts as the page.
    const bool holdsIt = html == m_editorText || (html == m_savedPage && m_editorText == m_savedEditorText)
        || (html == m_cleanText && m_haveCleanEditorText && m_editorText == m_cleanEditorText);
    if (holdsIt && m_editor.BaseURL() == m_editorFolder && m_editor.ChangeCount() == m_editorCount) {
        // The editor holds this very page: loading it again would only lose
        // the caret and keys typed meanwhile.
        if (html == m_cleanText) {
            // The editor's current form of the clean text is taken as its captured form.
            m_cleanEditorText = m_editorText;
            m_haveCleanEditorText = true;
        }
        return;
    }
    // The bookmark is read before the reload replaces the document.
    const QString bookmark = m_keepSelection ? m_editor.SelectionBookmark() : QString();
    // Cleared while loading so no read during the load is captured; then armed only for the clean
    // text whose editor form is still unknown.
    m_captureEditorForm = false;
    m_editor.SetDocumentHTML(html);
    m_editor.SetBaseURL(m_editorFolder);
    m_editorText = html;
    m_editorCount = m_editor.ChangeCount();
    m_captureEditorForm = html == m_cleanText && !m_haveCleanEditorText;
    m_pendingBookmark = bookmark;
    restoreSelection();
}

void TTopicPageSession::restoreSelection()
{
    // A busy editor defers the bookmark; RefreshDirty tries again later.
    if (m_pendingBookmark.isEmpty() || m_editor.Busy())
        return;
    m_editor.SelectBookmark(m_pendingBookmark);
    m_pendingBookmark.clear();
    // The count is taken again so moving the caret is not seen as an edit.
    m_editorCount = m_editor.ChangeCount();
}

QString TTopicPageSession::editorText(bool reread)
{
    // Flush first so pending keystrokes move the change count; the HTML is read again only when
    // the count moved or reread is asked.
    m_editor.Flush();
    const quint64 count = m_editor.ChangeCount();
    if (reread || count != m_editorCount) {
        m_editorText = m_editor.DocumentHTML();
        m_editorCount = count;
        // The editor's own form of the clean text, read once when it has
        // loaded it and before any edit: the same page even where the
        // editor writes the HTML a little differently. Pages the history
        // loads later are never taken for it.
        if (m_captureEditorForm) {
            m_captureEditorForm = false;
            // Taken only if the editor reports no edit, so typing before the capture is never made
            // the baseline.
            if (!m_editor.IsDirty()) {
                m_cleanEditorText = m_editorText;
                m_haveCleanEditorText = true;
            }
        }
    }
    return m_editorText;
}

QString TTopicPageSession::editorPage()
{
    // Unedited, the page is the text loaded, not the editor's form of it.
    const QString text = editorText();
    return m_haveCleanEditorText && text == m_cleanEditorText ? m_cleanText : text;
}

QString TTopicPageSession::currentText()
{
    // The preview has no text of its own, so it answers with CurrentSource.
    switch (m_views.ActiveTab()) {
    case TPageTab::Edit:
        return editorPage();
    case TPageTab::Source:
        return m_views.SourceText();
    default:
        return m_page.CurrentSource;
    }
}

bool TTopicPageSession::differsFromClean(const QString& text) const
{
    // Text equal to the editor's captured form of the baseline is clean too, even where the editor
    // wrote the HTML differently.
    return text != m_cleanText && !(m_haveCleanEditorText && text == m_cleanEditorText);
}

void TTopicPageSession::renderPreview()
{
    if (m_loaded.Topic == nullptr)
        return;
    // The page is previewed against its own folder, with the template applied as
    // PreviewWithTemplate says.
    m_views.ShowPreview(PagePreview::PreviewHtml(m_project, *m_loaded.Topic, m_page.CurrentSource, m_page.CurrentURL,
                                                 PreviewWithTemplate),
                        folderOf(m_page.CurrentURL));
}

void TTopicPageSession::historyReset()
{
    if (OnHistoryReset)
        OnHistoryReset();
}

// ---- tabs ------------------------------------------------------------------------

bool TTopicPageSession::TabMayChange(TPageTab from)
{
    // With no page or disabled views there is nothing to carry over, so any change is allowed.
    if (!m_hasPage || !m_views.ViewsEnabled())
        return true;
    if (from == TPageTab::Edit) {
        // The tab stays while the editor is busy, since its text cannot be read yet.
        if (m_editor.Busy())
            return false;
        m_page.CurrentSource = editorPage();
    } else if (from == TPageTab::Source) {
        const QString source = m_views.SourceText();
        // Changed source is cleaned and pushed into the editor so both views hold the same page.
        if (source != m_page.CurrentSource) {
            m_page.CurrentSource = CleanEditorHtml(source);
            setEditor(m_page.CurrentSource);
        }
    }
    m_page.SourceDirty = false;
    m_page.IsDirty = differsFromClean(m_page.CurrentSource);
    // The project's changed flag is only ever set here, never cleared.
    if (m_page.IsDirty)
        m_project.ProjectChanged = true;
    return true;
}

void TTopicPageSession::TabChanged(TPageTab to)
{
    if (m_hasPage && m_views.ViewsEnabled())
        showIn(to);
}

// ---- dirtiness and saving ------------------------------------------------------------

bool TTopicPageSession::RefreshDirty()
{
    // When the page cannot be read, the last known flag is returned unchanged.
    if (!m_hasPage || !m_views.ViewsEnabled() || m_editor.Busy())
        return m_page.IsDirty;
    restoreSelection();
    // A pending capture is forced so the editor's form of the clean text is known before
    // comparing.
    if (m_captureEditorForm)
        editorText(true);
    const QString text = currentText();
    if (m_views.ActiveTab() == TPageTab::Source)
        m_page.SourceDirty = text != m_page.CurrentSource;
    m_page.IsDirty = differsFromClean(text);
    if (m_page.IsDirty)
        m_project.ProjectChanged = true;
    return m_page.IsDirty;
}

bool TTopicPageSession::CanSave()
{
    const bool dirty = RefreshDirty();
    // An unsaved topic can be saved even unchanged, so its model page gets a file.
    return m_hasPage && (dirty || m_loaded.Status == StatusUnsaved);
}

bool TTopicPageSession::ask(const QString& question)
{
    // m_asking stays true for the prompt's lifetime and returns to its old value when the scope
    // ends.
    const QScopedValueRollback<bool> asking(m_asking, true);
    return m_prompts.AskYes(IUserPrompts::Kind::Information, question);
}

IUserPrompts::Button TTopicPageSession::confirmChanged(const QString& title)
{
    const QScopedValueRollback<bool> asking(m_asking, true);
    return m_prompts.Confirm(QStringLiteral("The topic \"") + title + QStringLiteral("\" has been changed, save it?"),
                             IUserPrompts::Yes | IUserPrompts::No | IUserPrompts::Cancel);
}

bool TTopicPageSession::SavedOrGivenUp()
{
    // While a prompt is open the answer is false, so a nested selection change is refused; an
    // unchanged page passes with true.
    if (m_asking || !RefreshDirty())
        return !m_asking;
    // With no page loaded the selected topic names the question.
    const TopicNode* topic = m_hasPage ? m_loaded.Topic : m_project.Tree().selected();
    const IUserPrompts::Button answer = confirmChanged(topic != nullptr ? topic->text() : QString());
    if (answer == IUserPrompts::Yes)
        return Save();
    // No gives up the edits; Cancel or any other answer keeps them and refuses.
    return answer == IUserPrompts::No;
}

bool TTopicPageSession::SavedIfDirty()
{
    // Saves without asking; a clean page passes untouched.
    return !RefreshDirty() || Save();
}

bool TTopicPageSession::templateTagsAccepted()
{
    const bool source = m_views.ActiveTab() == TPageTab::Source;
    // The source view is searched whole; other tabs only the body, case-insensitively. With both
    // tags missing two lines are listed, and the author may still save.
    const QString tested = (source ? m_views.SourceText() : GetBody(currentText())).toLower();
    QString problems;
    for (const QString& tag : {TitleTag, ContentTag}) {
        if (!tested.contains(tag))
            problems += QStringLiteral("Cannot find tag \"%1\" in the template source code! (Body only)\r\n").arg(tag);
    }
    if (problems.isEmpty())
        return true;
    const QString warning = source
        ? QStringLiteral("These will likely make the template unable to work.")
        : QStringLiteral("These will likely make the template unable to work. You should keep the tags whole in "
                         "source code, not only look like whole in editor. When you format a tag, you should select "
                         "the whole tag not a part of it!");
    return ask(problems + QStringLiteral("\r\n") + warning + QStringLiteral("\r\n\r\nWould you like to save the template?"));
}

QString TTopicPageSession::preparedText(const TopicNode& topic, const QString& text) const
{
    QString page = text;
    // Only what differs is written: the page's bytes stay as they were elsewhere.
    if (GetTitle(page) != topic.text())
        page = SetTitle(page, topic.text());
    if (m_loaded.Status == StatusUnsaved && !TrimBlanks(m_project.Encoding).isEmpty()
        && GetCharset(page) != m_project.Encoding.toLower())
        page = SetCharset(page, m_project.Encoding);
    return CleanEditorHtml(page);
}

bool TTopicPageSession::Save()
{
    // With no page there is nothing to write, which counts as saved.
    if (!m_hasPage) {
        m_page.IsDirty = false;
        return true;
    }
    TopicNode& topic = *m_loaded.Topic;
    const bool isTemplate = topic.topRoot() == m_project.tnTemplates;
    if (isTemplate && !templateTagsAccepted())
        return false;
    m_page.CurrentSource = currentText();
    // Text the editor wrote keeps the page's own text around the body; the
    // source view's is the author's own.
    const bool fromEditor = m_views.ActiveTab() != TPageTab::Source;
    // Templates skip preparedText so their title and charset stay as written.
    const QString page = fromEditor ? KeepUnchangedSurroundings(m_cleanText, m_page.CurrentSource) : m_page.CurrentSource;
    const QString prepared = isTemplate ? page : preparedText(topic, page);

    const bool newPage = m_loaded.Status == StatusUnsaved;
    QString file = m_page.CurrentURL;
    // A page keeps the encoding it was read in unless the author changed
    // what it declares.
    TPageEncoding encoding = m_encoding;
    // The read encoding is kept unless the page is new or the charset it declares changed since
    // loading.
    if (newPage || GetEncodingType(prepared) != m_declaredType)
        encoding = {GetEncodingType(prepared), true};
    if (newPage) {
        // A new page is offered a unique name built from the topic text in the project folder;
        // cancelling the dialog cancels the save.
        const QFileInfo proposal(UniqueFileName(m_project.RootDir, SafeFileName(topic.text(), QStringLiteral("topic")),
                                                QStringLiteral(".htm")));
        file = m_prompts.ChooseSaveFile(QCoreApplication::translate("TTopicPageSession", "保存"),
                                        QCoreApplication::translate("TTopicPageSession", PageFilter), proposal.path(),
                                        proposal.fileName(), QStringLiteral("htm"), true);
        if (file.isEmpty())
            return false;
    }
    bool widened = false;
    QString savedAs;
    // savedAs receives the path actually written, which the relinking below compares with the old
    // URL.
    if (!SavePageBytes(EncodePage(prepared, encoding, &widened), file, &m_prompts, &savedAs)) {
        // An existing page stays dirty; a new page keeps its flag as it was.
        m_page.IsDirty = !newPage || m_page.IsDirty;
        m_views.ShowMessage(QStringLiteral("The page was not saved: its changes are still here. Save it again, or "
                                           "under another name."));
        return false;
    }
    if (widened) {
        const QString charset = GetCharset(prepared);
        m_prompts.Message(IUserPrompts::Kind::Information,
                          (charset.isEmpty()
                               ? QStringLiteral("The page \"%1\" holds characters that the system's code page cannot "
                                                "store. It was saved as UTF-8 with a byte-order mark.")
                               : QStringLiteral("The page \"%1\" holds characters that its charset \"%2\" cannot "
                                                "store. It was saved as UTF-8 and now declares the charset \"utf-8\"."))
                              .arg(savedAs, charset),
                          IUserPrompts::Ok);
    }
    // A new page, or one written under another name, relinks the topic; a file under the project
    // folder is stored relative to it.
    if (newPage || savedAs != m_page.CurrentURL) {
        // The topic links to the file its page is in now.
        const QString root = m_project.RootDir;
        topic.entry().Status = StatusLinked;
        topic.entry().Url = savedAs.startsWith(root) ? RelativePath(root, savedAs) : savedAs;
        m_project.ProjectChanged = true;
        if (OnTopicLinkShown)
            OnTopicLinkShown();
    }
    // The editor's page is the one written, but for what it cannot show.
    m_savedPage = fromEditor && prepared == page ? prepared : QString();
    m_savedEditorText = m_editorText;
    m_page.IsDirty = false;
    m_page.SourceDirty = false;
    LoadTopic();
    return true;
}

// ---- links, outside changes, external editors ------------------------------------

void TTopicPageSession::restoreLoadedLink()
{
    m_loaded.Topic->entry().Status = m_loaded.Status;
    m_loaded.Topic->entry().Url = m_loaded.Url;
    if (OnTopicLinkShown)
        OnTopicLinkShown();
}

void TTopicPageSession::TopicLinkChanged()
{
    TopicNode* topic = focusedTopic();
    // Link edits during a prompt are ignored.
    if (topic == nullptr || m_asking)
        return;
    TLeftTreeData& entry = topic->entry();
    if (topic == m_loaded.Topic && entry.Status == m_loaded.Status && entry.Url == m_loaded.Url)
        return; // nothing changed: the edits stay
    if (m_hasPage && topic == m_loaded.Topic && RefreshDirty()) {
        // The typed link is kept aside because restoreLoadedLink overwrites the same entry.
        const TLoaded typed{topic, entry.Status, entry.Url};
        const IUserPrompts::Button answer = confirmChanged(topic->text());
        // Cancelling, or closing the box, reverts the link and keeps the edits.
        if (answer == IUserPrompts::Cancel || answer == IUserPrompts::NoButton) {
            restoreLoadedLink();
            return;
        }
        if (answer == IUserPrompts::Yes) {
            // The edits go to the page they were made in; then the new link.
            restoreLoadedLink();
            // If saving fails the old link stays; on No the edits are dropped and the new link
            // loads.
            if (!Save())
                return;
            entry.Status = typed.Status;
            entry.Url = typed.Url;
            m_project.ProjectChanged = true;
        }
    }
    LoadTopic();
    if (OnTopicLinkShown)
        OnTopicLinkShown();
}

void TTopicPageSession::CheckOutsideChange()
{
    // Only a linked, enabled page whose time is known is checked.
    if (m_asking || !m_hasPage || m_page.CurrentStatus != StatusLinked || !m_views.ViewsEnabled()
        || m_page.CurrentModifiedTime == TPageState::NoTimeKnown())
        return;
    const QFileInfo info(m_page.CurrentURL);
    // A file gone is no change to load: saving writes it again.
    if (!info.exists() || info.lastModified() == m_page.CurrentModifiedTime)
        return;
    QString question = QStringLiteral("This file has been modified outside of this application. Do you want to reload it?");
    // The question warns that reloading drops the edits; LoadTopic on the same topic keeps the
    // caret.
    if (RefreshDirty())
        question += QStringLiteral("\n\nThe changes made here since the page was last saved will be lost.");
    if (ask(question))
        LoadTopic();
}

bool TTopicPageSession::ReadyForExternalEditor()
{
    // With no page loaded, only a linked topic whose file exists is ready.
    if (!m_hasPage)
        return m_page.CurrentStatus == StatusLinked && QFileInfo(m_page.CurrentURL).isFile();
    const bool unsaved = m_loaded.Status == StatusUnsaved;
    if (!unsaved && !RefreshDirty())
        return true;
    const QString question = unsaved
        ? QStringLiteral("The topic \"%1\" has not been saved. If you want to edit it using external editors, you "
                         "should save it firstly. Save and continue?")
        : QStringLiteral("The topic \"%1\" has been changed. If you want to edit it using external editors, you "
                         "should save it firstly. Save and continue?");
    // False when the author declines or the save fails.
    return ask(question.arg(m_loaded.Topic->text())) && Save();
}
