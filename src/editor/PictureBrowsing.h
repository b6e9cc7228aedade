#pragma once

#include <QString>
#include <optional>

class IUserPrompts;
class TDHTMLEditOperation;

// Where the picture and page dialogs look for a picture, and what they know
// of the page: the step behind their browse buttons.
struct TPictureBrowsing {
    QString PageFolder;         // the page's folder, native
    QString ProjectFolder;      // native, with its trailing separator
    QString LastInsertImageDir; // where pictures were last inserted from
    bool TopicUnsaved = false;  // the topic has no page file yet

    // As the command layer knows them for the page in its control.
    static TPictureBrowsing Of(TDHTMLEditOperation& operation);

    // Lets the author choose a picture for a box that holds `current`, and
    // answers the box's new text: a link relative to the page for a picture
    // in the project (or copied into it), the file address of one left
    // outside. None when nothing is to change: the topic is unsaved, the
    // author cancelled, or the copy was not made. `warnBlank`: a relative
    // link holding a blank is warned about.
    std::optional<QString> Browse(const QString& current, bool warnBlank, IUserPrompts& prompts) const;
};
