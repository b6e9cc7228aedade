/*
 * Turns the bookmark dialog's choices into page edits. The constructor finds the anchor at or
 * above the caret and records it either as a bookmark to rename or clear, or as a link to sit
 * beside. It also records the selection's HTML and the page's bookmark names. Apply checks the
 * name, then either renames the bookmark or writes a new "a name" element in one of three places;
 * Clear unwraps the bookmark. Both act on what the constructor captured, so they use the caret and
 * selection as they were when the dialog opened.
 */
#include "TInsertBookmark.h"

#include "AnchorContent.h"
#include "IDHTMLEdit.h"
#include "IHTMLDocument.h"
#include "IHTMLElement.h"
#include "IHTMLTxtRange.h"
#include "IUserPrompts.h"
#include "PageParts.h"
#include "TDHTMLEditOperation.h"

#include <algorithm>

const QString TInsertBookmark::InsertCaption = QStringLiteral("Insert a bookmark");
const QString TInsertBookmark::ChangeCaption = QStringLiteral("Change bookmark name");
const QString TInsertBookmark::NotAllowedMessage
    = QStringLiteral("The characters #\"?'<> are not allowed in bookmarks.");

namespace {

const QString Anchor = QStringLiteral("A");
const QString Href = QStringLiteral("href");
const QString NameAttribute = QStringLiteral("name");
const QString ControlSelection = QStringLiteral("Control");
const QString NotAllowed = QStringLiteral("#\"?'<>");

} // namespace

TInsertBookmark::TInsertBookmark(TDHTMLEditOperation& operation, IUserPrompts& prompts)
    : m_operation(operation)
    , m_prompts(prompts)
{
    std::shared_ptr<IHTMLElement> element = m_operation.GetElementUnderCaret();
    // An element that is not itself an anchor is replaced by its nearest anchor ancestor, if any;
    // below, an anchor with an href is a link and one without is a bookmark.
    if (element && element->tagName() != Anchor)
        element = m_operation.GetParent(element, Anchor);
    if (element) {
        if (element->getAttribute(Href).isEmpty()) {
            m_bookmark = element;
            Name = element->getAttribute(NameAttribute);
        } else {
            m_link = element;
        }
    }
    m_selection = m_operation.GetSelHTML();
    if (IHTMLDocument* document = m_operation.Edit().DOM())
        PageNames = GetBookmarkNames(document->body()->innerHTML()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

TInsertBookmark::~TInsertBookmark() = default;

void TInsertBookmark::insertBefore(const std::shared_ptr<IHTMLElement>& element, const QString& html)
{
    element->setOuterHTML(html + element->outerHTML());
}

bool TInsertBookmark::Apply()
{
    const QString name = Name.trimmed();
    // The check runs on the trimmed name, which is also what gets stored, so leading or trailing
    // spaces neither count nor reach the page.
    if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return NotAllowed.contains(c); })) {
        m_prompts.Message(IUserPrompts::Kind::Warning, NotAllowedMessage, IUserPrompts::Ok);
        return false;
    }
    if (m_bookmark) {
        m_bookmark->setAttribute(NameAttribute, name);
        return true;
    }
    // The name holds none of the characters that would end the attribute,
    // but "&" must still be written as a reference.
    const QString open = QStringLiteral("<a name=\"") + QString(name).replace(QLatin1Char('&'), QLatin1String("&amp;"))
        + QStringLiteral("\">");
    const QString empty = open + QStringLiteral("</a>");
    IHTMLDocument* document = m_operation.Edit().DOM();
    if (m_link) {
        insertBefore(m_link, empty);
    } else if (document != nullptr
               && (document->selectionType() == ControlSelection || !AnchorCanHold(m_selection))) {
        const std::shared_ptr<IHTMLTxtRange> range = document->createSelectionRange();
        range->collapse(true);
        range->pasteHTML(empty);
    } else {
        // Otherwise the selected HTML is replaced by itself wrapped in the new anchor.
        m_operation.InsertHTML(open + m_selection + QStringLiteral("</a>"));
    }
    if (m_operation.Hooks.ShowBookmarkDetail)
        m_operation.Hooks.ShowBookmarkDetail();
    return true;
}

void TInsertBookmark::Clear()
{
    if (!m_bookmark)
        return;
    // Replacing the outer HTML with the inner HTML keeps the content; the reset makes a second
    // Clear do nothing.
    m_bookmark->setOuterHTML(m_bookmark->innerHTML());
    m_bookmark.reset();
}
