/*
 * Backs the hyperlink dialog. The constructor walks from the element under the caret up to the
 * first anchor or the body, choosing between editing an existing link, linking a picture and
 * wrapping the selection, and records what the boxes first show. The button helpers only rewrite
 * Address, Bookmark and Text, while BookmarkNames reads the current page or a page file for the
 * list. Apply compares the boxes with the recorded values and either patches the existing anchor
 * attribute by attribute, or builds a new start tag for insertLink and then empties any bookmark
 * that held the caret.
 */
#include "TInsertHyperlink.h"

#include "AnchorContent.h"
#include "IDHTMLEdit.h"
#include "IHTMLDocument.h"
#include "IHTMLElement.h"
#include "IHTMLTxtRange.h"
#include "InsertPicture.h"
#include "IUserPrompts.h"
#include "PageFiles.h"
#include "PageParts.h"
#include "Paths.h"
#include "TDHTMLEditOperation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

const QString TInsertHyperlink::Caption = QStringLiteral(QT_TRANSLATE_NOOP("TInsertHyperlink", "插入超链接"));
const QString TInsertHyperlink::MailPrefix = QStringLiteral("mailto:");
const QString TInsertHyperlink::MailPlaceholder = QStringLiteral("name@domain");
const QString TInsertHyperlink::WebPrefix = QStringLiteral("http://");

namespace {

const QString Anchor = QStringLiteral("A");
const QString Picture = QStringLiteral("IMG");
const QString Body = QStringLiteral("BODY");
const QString Href = QStringLiteral("href");
const QString Target = QStringLiteral("target");
const QString Blank = QStringLiteral("_blank");
const QString ControlSelection = QStringLiteral("Control");
// The file dialog opens on all files, as the author mostly links pages and
// sometimes other files.
const char* const PageFilter =
    QT_TRANSLATE_NOOP("TInsertHyperlink", "所有文件 (*.*)|*.*|HTML 文件 (*.html, *.htm)|*.html;*.htm");

// "mailto:", "http:", "file:", a drive: an address that is no path
// relative to the page.
bool hasScheme(const QString& address)
{
    // Any colon counts, so a drive path such as C:\a.htm is treated like a web address and never
    // resolved against the page's folder.
    return address.contains(QLatin1Char(':'));
}

// The length of an element's start tag at the beginning of its HTML (as the
// control writes it: attribute values in double quotes).
qsizetype startTagLength(const QString& html)
{
    // Double quotes are tracked so that a ">" inside an attribute value, as in title="a>b", does
    // not end the tag.
    bool quoted = false;
    for (qsizetype i = 0; i < html.size(); ++i) {
        if (html.at(i) == QLatin1Char('"'))
            quoted = !quoted;
        else if (html.at(i) == QLatin1Char('>') && !quoted)
            return i + 1;
    }
    // With no closing ">" outside quotes, the whole string counts as the tag.
    return html.size();
}

// The base RelativeUrl and RelativePath take: a path inside the folder.
QString folderBase(const QString& folder)
{
    return WithTrailingSeparator(QDir::cleanPath(folder));
}

} // namespace

TInsertHyperlink::TInsertHyperlink(TDHTMLEditOperation& operation, IUserPrompts& prompts)
    : m_operation(operation)
    , m_prompts(prompts)
{
    const std::shared_ptr<IHTMLElement> element = m_operation.GetElementUnderCaret();
    if (element) {
        // A picture under the caret is noted even when no link encloses it; the walk below still
        // looks for its link.
        if (element->tagName() == Picture)
            m_picture = element;
        // The walk stops at the first anchor, so a link inside a bookmark is found as the link,
        // and at BODY, so nothing above the page is examined.
        for (std::shared_ptr<IHTMLElement> e = element; e; e = e->parentElement()) {
            const QString tag = e->tagName();
            if (tag == Anchor) {
                if (!e->getAttribute(Href).isEmpty())
                    m_anchor = e;
                else
                    m_bookmark = e;
                break;
            }
            if (tag == Body)
                break;
        }
    }
    if (m_anchor) {
        // A linked picture leaves Text empty; PictureMode then lets OK go ahead without text.
        if (!m_picture)
            Text = m_anchor->innerText();
        m_shownHref = m_anchor->getAttribute(Href);
        // Apply splits the same stored href again to tell whether Address or Bookmark was changed.
        const TUrlAnchor parts = SplitUrlAnchor(m_shownHref);
        Address = parts.Page;
        Bookmark = parts.Anchor;
        NewWindow = m_anchor->getAttribute(Target).compare(Blank, Qt::CaseInsensitive) == 0;
    } else if (!m_picture) {
        Text = m_operation.GetSelText();
        m_selectionHtml = m_operation.GetSelHTML();
    }
    // Recorded after Text is settled, so Apply and insertLink can tell text the author typed from
    // the text that was shown.
    m_shownText = Text;
    m_shownNewWindow = NewWindow;
}

TInsertHyperlink::~TInsertHyperlink() = default;

bool TInsertHyperlink::OkEnabled() const
{
    // Text is needed unless a picture is linked; either an address or a bookmark is enough as the
    // target.
    return (PictureMode() || !Text.trimmed().isEmpty())
        && (!Address.trimmed().isEmpty() || !Bookmark.trimmed().isEmpty());
}

QString TInsertHyperlink::pageFolder() const
{
    return m_operation.Edit().BaseURL();
}

QString TInsertHyperlink::projectFolder() const
{
    return m_operation.ProjectFolder ? m_operation.ProjectFolder() : QString();
}

bool TInsertHyperlink::unsavedTopic()
{
    // Without a TopicUnsaved hook, the topic counts as saved.
    if (!m_operation.TopicUnsaved || !m_operation.TopicUnsaved())
        return false;
    m_prompts.Message(IUserPrompts::Kind::Information, UnsavedTopicMessage, IUserPrompts::Ok);
    return true;
}

QString TInsertHyperlink::link() const
{
    const QString bookmark = Bookmark.trimmed();
    // Both parts are trimmed: Address " a.htm " with Bookmark "top" gives "a.htm#top", and with an
    // empty Bookmark just "a.htm".
    return bookmark.isEmpty() ? Address.trimmed() : Address.trimmed() + QLatin1Char('#') + bookmark;
}

namespace {

// The file an address of the page names: a file address, or a path
// relative to the page's folder (maybe percent-encoded); empty for other
// addresses.
QString fileOf(const QString& address, const QString& pageFolder)
{
    if (address.isEmpty())
        return QString();
    // This check comes before hasScheme, which would reject every file address for its colon.
    if (address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(address).toLocalFile();
    if (hasScheme(address) || pageFolder.isEmpty())
        return QString();
    // The address is first tried as written, and it is percent-decoded only when no such file
    // exists, so a file whose name really contains "%20" still resolves.
    const QString plain = QDir::cleanPath(folderBase(pageFolder) + address);
    if (QFileInfo::exists(plain))
        return plain;
    return QDir::cleanPath(folderBase(pageFolder) + QUrl::fromPercentEncoding(address.toUtf8()));
}

} // namespace

QStringList TInsertHyperlink::BookmarkNames(const QString& address)
{
    QString html;
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) {
        IHTMLDocument* document = m_operation.Edit().DOM();
        // The control's DOM is not read while it is absent or busy; the list is empty instead.
        if (document == nullptr || m_operation.Edit().Busy())
            return {};
        html = document->body()->innerHTML();
    } else {
        const QString file = fileOf(trimmed, pageFolder());
        // Only existing files inside the project folder are read; any other address gives no
        // names.
        if (file.isEmpty() || !QFileInfo(file).isFile() || !FileInsideFolder(file, projectFolder()))
            return {};
        html = ReadTextFile(file);
    }
    return GetBookmarkNames(html).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

bool TInsertHyperlink::BrowseFile()
{
    if (unsavedTopic())
        return false;
    QString start = fileOf(Address.trimmed(), pageFolder());
    // The file dialog opens on the file the address names when it exists, else on the last picture
    // folder, or on the project folder when none was used.
    if (start.isEmpty() || !QFileInfo(start).isFile())
        start = m_operation.LastInsertImageDir.isEmpty() ? projectFolder() : m_operation.LastInsertImageDir;
    const QString file = m_prompts
                             .ChooseFiles(QCoreApplication::translate("TInsertHyperlink", "选择"),
                                          QCoreApplication::translate("TInsertHyperlink", PageFilter), start, false)
                             .value(0);
    if (file.isEmpty())
        return false;
    // Files inside the project are linked relative to the page; others get a file address.
    if (FileInsideFolder(file, projectFolder()))
        Address = PageRelativeUrl(pageFolder(), file);
    else
        Address = FileAddress(file);
    return true;
}

TInsertHyperlink::TTypingSpot TInsertHyperlink::EmailAddress()
{
    Address = MailPrefix + MailPlaceholder;
    // "mailto:" has 7 characters and "name@domain" has 11, so {7, 11} selects the placeholder for
    // typing over.
    return {int(MailPrefix.size()), int(MailPlaceholder.size())};
}

TInsertHyperlink::TTypingSpot TInsertHyperlink::WebAddress()
{
    Address = WebPrefix;
    return {int(WebPrefix.size()), 0};
}

bool TInsertHyperlink::InternalPage(const TTopicPicker& picker)
{
    const QString project = projectFolder();
    if (unsavedTopic() || !picker || project.isEmpty())
        return false; // topics' addresses are relative to a project folder
    const QString address = Address.trimmed();
    QString current;
    // The picker gets the stored form: an address with a scheme as it is, a page-relative file as
    // a path relative to the project folder, and anything else as empty.
    if (hasScheme(address)) {
        current = address;
    } else if (const QString file = fileOf(address, pageFolder()); !file.isEmpty()) {
        current = RelativePath(folderBase(project), file);
    }
    const std::optional<TPickedTopic> picked = picker(current);
    if (!picked)
        return false;
    const QString chosen = picked->Address.trimmed();
    if (chosen.isEmpty()) {
        Address.clear(); // "无": no page
    } else if (hasScheme(chosen)) {
        Address = chosen;
    } else {
        const TUrlAnchor parts = SplitUrlAnchor(chosen);
        // The picked path, relative to the project, is made relative to the page's folder; its
        // anchor replaces Bookmark only when it has one.
        Address = RelativeUrl(folderBase(pageFolder()), ProjectFilePath(folderBase(project), parts.Page));
        if (!parts.Anchor.isEmpty())
            Bookmark = parts.Anchor;
    }
    // A topic's title fills the text box only when the author left it empty.
    if (!PictureMode() && Text.trimmed().isEmpty() && !picked->Title.isEmpty())
        Text = picked->Title;
    return true;
}

void TInsertHyperlink::Apply()
{
    if (m_anchor) {
        // Emptying both boxes on an existing link removes the link rather than writing an empty
        // href.
        if (Address.trimmed().isEmpty() && Bookmark.trimmed().isEmpty()) {
            RemoveLink();
            return;
        }
        // Only what the author changed: an address split and joined again
        // may differ in spelling, and new text would flatten the link's
        // formatting and pictures.
        const TUrlAnchor shown = SplitUrlAnchor(m_shownHref);
        if (Address != shown.Page || Bookmark != shown.Anchor)
            m_anchor->setAttribute(Href, link());
        if (NewWindow != m_shownNewWindow) {
            if (NewWindow)
                m_anchor->setAttribute(Target, Blank);
            else
                m_anchor->removeAttribute(Target);
        }
        if (!m_picture && Text != m_shownText)
            m_anchor->setInnerText(Text);
        return;
    }
    // The link is HTML-escaped because a quote in it would otherwise end the attribute.
    const QString open = QStringLiteral("<a href=\"") + link().toHtmlEscaped() + QLatin1Char('"')
        + (NewWindow ? QStringLiteral(" target=\"_blank\"") : QString()) + QLatin1Char('>');
    insertLink(open);
    if (m_bookmark) {
        // A new link is no part of the bookmark around it: the bookmark
        // keeps its place and attributes, empty, and its content follows it.
        const QString outer = m_bookmark->outerHTML();
        // startTagLength keeps the bookmark's start tag exactly as it was: <a name="x">text</a>
        // becomes <a name="x"></a>text, and that text now holds the new link.
        m_bookmark->setOuterHTML(outer.left(startTagLength(outer)) + QStringLiteral("</a>") + m_bookmark->innerHTML());
        m_bookmark.reset();
    }
}

void TInsertHyperlink::insertLink(const QString& open)
{
    if (m_picture) {
        // The border is set before outerHTML is read, so the wrapped copy carries border="0".
        m_picture->setAttribute(QStringLiteral("border"), QStringLiteral("0"));
        m_picture->setOuterHTML(open + m_picture->outerHTML() + QStringLiteral("</a>"));
        return;
    }
    // The selection itself, formatting and pictures, while its text is kept.
    const bool keepSelection = Text == m_shownText && !m_selectionHtml.isEmpty() && AnchorCanHold(m_selectionHtml);
    const QString html = open + (keepSelection ? m_selectionHtml : Text.toHtmlEscaped()) + QStringLiteral("</a>");
    IHTMLDocument* document = m_operation.Edit().DOM();
    if (document != nullptr && document->selectionType() == ControlSelection) {
        // A selected table or rule stays: the link goes after it.
        const std::shared_ptr<IHTMLTxtRange> range = document->createSelectionRange();
        // Collapsing to the end puts the link after the selected control rather than over it;
        // select() then makes the pasted range the selection.
        range->collapse(false);
        range->pasteHTML(html);
        range->select();
        return;
    }
    m_operation.InsertHTML(html);
}

void TInsertHyperlink::RemoveLink()
{
    if (!m_anchor)
        return;
    // Unwrapping keeps the link's content, and the reset turns LinkMode off.
    m_anchor->setOuterHTML(m_anchor->innerHTML());
    m_anchor.reset();
}
