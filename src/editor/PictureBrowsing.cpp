/*
 * Lets the page and picture dialogs browse for one picture and turns the choice into the text of
 * their source box. Of copies what the edit operation knows of the page. Browse then works from
 * that copy alone and uses the InsertPicture steps to test, link and copy the picture, as
 * PreparePictures does for a single file.
 */
#include "PictureBrowsing.h"

#include "IDHTMLEdit.h"
#include "IUserPrompts.h"
#include "InsertPicture.h"
#include "Paths.h"
#include "TDHTMLEditOperation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace {

const char* const Caption = QT_TRANSLATE_NOOP("PictureBrowsing", "选择图像");
const char* const Filter = QT_TRANSLATE_NOOP("PictureBrowsing",
    "所有 (*.gif;*.jpg;*.jpeg;*.png;*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp|计算机服务 GIF 图像 (*.gif)|*.gif|"
    "JPEG 图像文件 (*.jpg)|*.jpg|JPEG 图像文件 (*.jpeg)|*.jpeg|位图 (*.bmp)|*.bmp|PNG 图像文件 (*.png)|*.png");
const QString CopyQuestion = QStringLiteral(
    "The picture you selected is outside of the project folder. You should copy it into the project folder or its "
    "subfolders. \r\nWould you like to copy it there now?");
const QString BlankWarning = QStringLiteral(
    "Blank spaces in picture filename may cause problems when printing the chm file! We don't recommend you to use "
    "this kind of filename.");

} // namespace

TPictureBrowsing TPictureBrowsing::Of(TDHTMLEditOperation& operation)
{
    // A snapshot: the unsaved state is asked once here, and later changes to the operation are not
    // seen.
    TPictureBrowsing where;
    where.PageFolder = operation.Edit().BaseURL();
    where.ProjectFolder = operation.ProjectFolder ? operation.ProjectFolder() : QString();
    where.LastInsertImageDir = operation.LastInsertImageDir;
    where.TopicUnsaved = operation.TopicUnsaved && operation.TopicUnsaved();
    return where;
}

std::optional<QString> TPictureBrowsing::Browse(const QString& current, bool warnBlank, IUserPrompts& prompts) const
{
    if (TopicUnsaved) {
        prompts.Message(IUserPrompts::Kind::Information, UnsavedTopicMessage, IUserPrompts::Ok);
        return std::nullopt;
    }
    // The dialog opens on the picture the box names, where there is one.
    const QUrl address(current.trimmed());
    // A file address in the box is read as a local path; any other text is taken as a link
    // relative to the page folder, turned to backslashes and joined to that folder.
    const QString named = address.isLocalFile()
        ? address.toLocalFile()
        : NormalizePath(WithTrailingSeparator(PageFolder) + ToBackslashes(current.trimmed()));
    QString start = LastInsertImageDir.isEmpty() ? ProjectFolder : LastInsertImageDir;
    // The named picture is used as the start only when it exists as a file; an empty box keeps the
    // remembered folder.
    if (!current.trimmed().isEmpty() && QFileInfo(named).isFile())
        start = named;
    // A single-choice dialog; value(0) is empty when the author cancelled.
    const QString picture = prompts
                                .ChooseFiles(QCoreApplication::translate("PictureBrowsing", Caption),
                                             QCoreApplication::translate("PictureBrowsing", Filter), start, false)
                                .value(0);
    if (picture.isEmpty())
        return std::nullopt;

    QString relative;
    if (FileInsideFolder(picture, ProjectFolder)) {
        relative = PageRelativeUrl(PageFolder, picture);
    } else if (prompts.Message(IUserPrompts::Kind::Information, CopyQuestion, IUserPrompts::Yes | IUserPrompts::No)
               == IUserPrompts::Yes) {
        // The same dialog and replace rules apply as for a copy made for inserted pictures.
        const QString copied =
            CopyPictureIntoPage(picture, PageFolder, QStringLiteral("Save as"),
                                QCoreApplication::translate("PictureBrowsing", "所有文件(*.*)|*.*"), prompts);
        if (copied.isEmpty())
            return std::nullopt; // the box never names a copy that was not made
        relative = PageRelativeUrl(PageFolder, copied);
    } else {
        // A picture left outside gets its file address, without the blank warning.
        return FileAddress(picture);
    }
    // The warning is given only when the caller asks for it.
    if (warnBlank && relative.contains(QLatin1Char(' ')))
        prompts.Message(IUserPrompts::Kind::Warning, BlankWarning, IUserPrompts::Yes);
    return relative;
}
