#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class IHTMLElement;
class IUserPrompts;
class TDHTMLEditOperation;

// A topic picked for a link: its stored address (relative to the project
// folder, "\" separators, maybe with "#" and an anchor, or an outside
// address) and its title. An empty address means "no page".
struct TPickedTopic {
    QString Address;
    QString Title;
};
// The window's topic picker, opened on `address` (the stored form); none
// when the author cancels.
using TTopicPicker = std::function<std::optional<TPickedTopic>(const QString& address)>;

// The hyperlink dialog without its window: what the link under the caret
// (or the selection, or a picture) shows in the boxes, the address helpers
// behind the dialog's buttons, and OK.
//
// OK writes only what the author changed: a link kept as it was leaves the
// page as it was, its formatted content and pictures included. A new link
// around a selection whose text the author kept keeps its formatting and
// pictures; text typed for a new link is text, never markup. A new link
// is never left inside a bookmark: the bookmark stays where it began,
// empty, and its content, the link included, follows it.
class TInsertHyperlink {
public:
    static const QString Caption;         // "插入超链接"
    static const QString MailPrefix;      // "mailto:"
    static const QString MailPlaceholder; // what the author types over
    static const QString WebPrefix;       // "http://"

    // Reads the element under the caret of `operation`'s control.
    TInsertHyperlink(TDHTMLEditOperation& operation, IUserPrompts& prompts);
    ~TInsertHyperlink();

    // The boxes.
    QString Text;
    QString Address;
    QString Bookmark;
    bool NewWindow = false;

    // A picture is linked: there is no text to edit.
    bool PictureMode() const { return bool(m_picture); }
    // An existing link is edited (or removed).
    bool LinkMode() const { return bool(m_anchor); }
    bool OkEnabled() const;

    // The bookmark names offered for an address: the page's own with an
    // empty address, else those of the page file it names inside the
    // project folder (resolved against the page's folder).
    QStringList BookmarkNames(const QString& address);

    // "文件": a page file chosen; false when nothing changed.
    bool BrowseFile();
    // "电子邮件地址" and "网址": the address is preset; the part the author
    // types over, as start and length in Address.
    struct TTypingSpot {
        int Start = 0;
        int Length = 0;
    };
    TTypingSpot EmailAddress();
    TTypingSpot WebAddress();
    // "内部页面": a topic of the project through the window's picker; false
    // when nothing changed.
    bool InternalPage(const TTopicPicker& picker);

    // OK.
    void Apply();
    // "删除链接": the link goes, its content stays.
    void RemoveLink();

private:
    QString pageFolder() const;
    QString projectFolder() const;
    bool unsavedTopic();
    QString link() const;
    void insertLink(const QString& open);

    TDHTMLEditOperation& m_operation;
    IUserPrompts& m_prompts;
    std::shared_ptr<IHTMLElement> m_anchor;  // the link edited
    std::shared_ptr<IHTMLElement> m_picture; // the picture linked
    std::shared_ptr<IHTMLElement> m_bookmark; // a bookmark around a new link
    // What the boxes showed, so that OK writes only what changed.
    QString m_shownText;
    QString m_selectionHtml;
    QString m_shownHref;
    bool m_shownNewWindow = false;
};
