#pragma once

#include <QString>
#include <QStringList>

class IUserPrompts;
class TDHTMLEditOperation;

// The tags of pictures chosen to go into a page, and the pictures copied
// into the project on the way.
struct TPictureInsert {
    QString Html;          // "<img ...>" tags, empty when nothing is to be inserted
    QStringList Copied;    // copies made, native paths
    QString LastFolder;    // folder of the first chosen picture
};

// The tags for `pictures` (native paths) in the page whose folder is
// `pageFolder`. Pictures inside `projectFolder` are referred to relatively.
// For pictures outside it the author is asked once whether to copy them:
// each then gets a save dialog in the page folder, and a tag only when its
// copy was really made. A copy never replaces its own source, and replaces
// another file only after the author said so. Without copying, the tags
// refer to the files by their file addresses.
TPictureInsert PreparePictures(const QStringList& pictures, const QString& pageFolder, const QString& projectFolder,
                               IUserPrompts& prompts);

// What the commands that need the page's file say in a topic without one.
extern const QString UnsavedTopicMessage;

// The insert-picture command: pictures chosen by the author go in place of
// the selection, copied into the project as PreparePictures does. Nothing
// for a topic without a page file. True when pictures were inserted.
bool InsertImage(TDHTMLEditOperation& operation, IUserPrompts& prompts);

// The steps PreparePictures is made of, for the dialogs that choose one
// picture or link a file.
// `file` lies inside `folder` (both native).
bool FileInsideFolder(const QString& file, const QString& folder);
// The link from a page in `pageFolder` to `file`.
QString PageRelativeUrl(const QString& pageFolder, const QString& file);
// The file address ("file:///...") of a file left outside the project.
QString FileAddress(const QString& file);
// A save dialog in the page folder for a copy of `picture`, the copy made
// as PreparePictures makes it: the copy's native path (the picture itself
// when it was saved over its own source), empty when no copy was made.
QString CopyPictureIntoPage(const QString& picture, const QString& pageFolder, const QString& caption,
                            const QString& filter, IUserPrompts& prompts);
