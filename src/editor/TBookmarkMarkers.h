#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <memory>

class IDHTMLEdit;
class IHTMLElement;

// Bookmarks made visible in the editor while it shows details: a dotted red
// underline under a bookmark with content, a small red box for an empty
// one. The markers live in the elements' run-time styles, so they never
// reach the page's HTML, and the author's own styles of the bookmarks are
// left alone.
class TBookmarkMarkers {
public:
    explicit TBookmarkMarkers(IDHTMLEdit& edit);

    // Brings the markers in step with the page and the control's ShowDetails;
    // at every refresh, so the page is looked at again only when it changed.
    // Which anchors are bookmarks is read from the page's text at once, so
    // the links of a page cost nothing and each bookmark one call.
    void Show();

private:
    void mark(IHTMLElement& anchor, bool empty, bool show);

    IDHTMLEdit& m_edit;
    bool m_done = false;
    quint64 m_changeCount = 0;
    bool m_shown = false;
    // The markers' style texts as the control gives them back.
    QHash<QString, QString> m_written;
};
