#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class IHTMLElement;
class IUserPrompts;
class TDHTMLEditOperation;

// The bookmark dialog without its window: a new bookmark around the
// selection, or the name of the bookmark under the caret changed or
// cleared.
//
// A bookmark never goes inside a link, nor around one: with the caret or
// the selection in a link it is an empty bookmark just before that link;
// with a link, another bookmark or paragraphs in the selection, an empty
// bookmark at the start of the selection, which stays. A selected picture
// or table stays too; the bookmark goes just before it.
class TInsertBookmark {
public:
    static const QString InsertCaption;     // "Insert a bookmark"
    static const QString ChangeCaption;     // "Change bookmark name"
    static const QString NotAllowedMessage; // the characters a name cannot hold

    // Reads the element under the caret of `operation`'s control.
    TInsertBookmark(TDHTMLEditOperation& operation, IUserPrompts& prompts);
    ~TInsertBookmark();

    // The name box.
    QString Name;
    // The page's bookmarks, for the list.
    QStringList PageNames;

    // The caret is in a bookmark: its name is changed, or it is cleared.
    bool Renaming() const { return bool(m_bookmark); }
    QString Caption() const { return Renaming() ? ChangeCaption : InsertCaption; }
    bool OkEnabled() const { return !Name.trimmed().isEmpty(); }

    // OK: false after the warning about a name the page cannot hold (the
    // dialog stays open).
    bool Apply();
    // "清除": the bookmark goes, its content stays.
    void Clear();

private:
    void insertBefore(const std::shared_ptr<IHTMLElement>& element, const QString& html);

    TDHTMLEditOperation& m_operation;
    IUserPrompts& m_prompts;
    std::shared_ptr<IHTMLElement> m_bookmark; // renamed or cleared
    std::shared_ptr<IHTMLElement> m_link;     // the link the caret is in
    QString m_selection;                      // the selection's HTML
};
