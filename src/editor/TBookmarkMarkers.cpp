#include "TBookmarkMarkers.h"

#include "IDHTMLEdit.h"
#include "IHTMLDocument.h"
#include "IHTMLElement.h"
#include "IHTMLStyle.h"

namespace {

const QString Dotted = QStringLiteral("dotted");

} // namespace

TBookmarkMarkers::TBookmarkMarkers(IDHTMLEdit& edit)
    : m_edit(edit)
{
}

void TBookmarkMarkers::Show()
{
    IHTMLDocument* document = m_edit.DOM();
    if (document == nullptr || m_edit.Busy())
        return;
    // Every page loaded and every edit moves the change count.
    const quint64 count = m_edit.ChangeCount();
    const bool show = m_edit.ShowDetails();
    if (m_done && count == m_changeCount && show == m_shown)
        return;
    for (const std::shared_ptr<IHTMLElement>& anchor : document->getElementsByTagName(QStringLiteral("A"))) {
        if (!anchor->getAttribute(QStringLiteral("href")).isEmpty())
            continue;
        const std::shared_ptr<IHTMLStyle> style = anchor->runtimeStyle();
        if (!show) {
            if (!style->cssText().isEmpty())
                style->setCssText(QString());
            continue;
        }
        if (!anchor->innerHTML().isEmpty()) {
            // Not yet marked, or marked as an empty one before it got content.
            if (style->getPropertyValue(QStringLiteral("border-bottom-style")) != Dotted
                || !style->getPropertyValue(QStringLiteral("display")).isEmpty())
                style->setCssText(QStringLiteral(
                    "border-bottom-width: 1px; border-bottom-style: dotted; border-bottom-color: #FF0000"));
        } else if (style->getPropertyValue(QStringLiteral("border-style")) != Dotted) {
            style->setCssText(QStringLiteral("display: inline-block; height: 16px; width: 16px; "
                                             "background-color: red; border: 1px dotted gray"));
        }
    }
    m_done = true;
    m_changeCount = m_edit.ChangeCount();
    m_shown = show;
}
