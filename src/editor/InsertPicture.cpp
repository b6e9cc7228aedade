/*
 * Turns chosen picture files into img tags for a page, and copies pictures from outside the
 * project into it when the author agrees. InsertImage asks for the files and hands them to
 * PreparePictures. PreparePictures sorts them with FileInsideFolder, asks the copy question once
 * and runs CopyPictureIntoPage for each copy; PageRelativeUrl or FileAddress gives each tag its
 * source. Every question and message goes through IUserPrompts, and the resulting HTML replaces
 * the selection through the edit operation.
 */
#include "InsertPicture.h"

#include "DHTMLEditCommands.h"
#include "IDHTMLEdit.h"
#include "IUserPrompts.h"
#include "Paths.h"
#include "TDHTMLEditOperation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace {

const QString CopyQuestion = QStringLiteral(
    "The pictures you selected are outside of the project folder. You should copy then into the project folder or "
    "its subfolders. \r\nWould you like to copy them there now?");
const QString BlankWarning = QStringLiteral(
    "Some picture filenames have blank spaces that may cause problems when printing the chm file! We don't "
    "recommend you to use this kind of filename.");

QString imageTag(const QString& source)
{
    // The escaping keeps a quote or an ampersand in a path from ending or breaking the src
    // attribute.
    return QStringLiteral("<img alt=\"\" src=\"") + source.toHtmlEscaped() + QStringLiteral("\">");
}

const QString PicturesCaption = QStringLiteral("Select pictures");
const QString PicturesFilter = QStringLiteral(
    "All (*.gif;*.jpg;*.jpeg;*.png;*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp|CompuServe GIF Image (*.gif)|*.gif|"
    "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|PNG Image File (*.png)|*.png");

// The same file, also through links or another spelling of its path.
bool sameFile(const QString& a, const QString& b)
{
    // canonicalFilePath is empty for a file that does not exist, so a target that has not been
    // made yet never counts as the source.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Copies through a temporary file, so a failed copy leaves the target as it was.
QString copyFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    // The whole source is read into memory at once; a read error on the source is also caught
    // here, before anything is committed.
    if (out.write(in.readAll()) < 0 || in.error() != QFileDevice::NoError)
        return out.errorString();
    // Only commit puts the file under the target name; returning early discards the temporary
    // file.
    if (!out.commit())
        return out.errorString();
    return QString();
}

} // namespace

const QString UnsavedTopicMessage = QStringLiteral("This function is unavailable for unsaved topic!");

bool FileInsideFolder(const QString& file, const QString& folder)
{
    // With no project folder nothing is inside, so every picture counts as outside.
    if (folder.isEmpty())
        return false;
    // cleanPath turns both paths to forward slashes, and the trailing slash makes the test compare
    // whole folder names: with folder "C:/proj", "C:/proj2/a.png" is outside and
    // "C:/proj/img/a.png" is inside.
    const QString dir = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
    return QDir::cleanPath(QFileInfo(file).absoluteFilePath()).startsWith(dir);
}

QString PageRelativeUrl(const QString& pageFolder, const QString& file)
{
    return RelativeUrl(WithTrailingSeparator(QDir::cleanPath(pageFolder)), QDir::cleanPath(file));
}

QString FileAddress(const QString& file)
{
    return QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
}

QString CopyPictureIntoPage(const QString& picture, const QString& pageFolder, const QString& caption,
                            const QString& filter, IUserPrompts& prompts)
{
    // The overwrite question is asked here, where a picture's own source can
    // be told from another file of the same name.
    const QString target = prompts.ChooseSaveFile(caption, filter, WithTrailingSeparator(QDir::cleanPath(pageFolder)),
                                                  QFileInfo(picture).fileName(), QString(), false);
    if (target.isEmpty())
        return QString(); // nothing copied, nothing to refer to
    // The picture was saved over its own source, so there is nothing to copy and no replace
    // question.
    if (sameFile(picture, target))
        return target;
    // Replacing another file needs an explicit Yes; any other answer copies nothing.
    if (QFileInfo::exists(target)
        && prompts.Confirm(QStringLiteral("\"%1\" already exists.\r\nDo you want to replace it?")
                               .arg(QDir::toNativeSeparators(target)),
                           IUserPrompts::Yes | IUserPrompts::No)
            != IUserPrompts::Yes)
        return QString();
    const QString error = copyFile(picture, target);
    // The author is told why, and the picture gets no tag.
    if (!error.isEmpty()) {
        prompts.ShowError(QStringLiteral("Cannot copy \"%1\" to \"%2\": %3")
                              .arg(QDir::toNativeSeparators(picture), QDir::toNativeSeparators(target), error));
        return QString();
    }
    return target;
}

TPictureInsert PreparePictures(const QStringList& pictures, const QString& pageFolder, const QString& projectFolder,
                               IUserPrompts& prompts)
{
    TPictureInsert result;
    if (pictures.isEmpty())
        return result;
    // Taken from the first picture even when nothing ends up inserted.
    result.LastFolder = QFileInfo(pictures.front()).absolutePath();
    bool blank = false;
    // Adds a tag relative to the page and notes whether any such link holds a blank; file
    // addresses are not checked.
    auto relative = [&](const QString& file) {
        const QString path = PageRelativeUrl(pageFolder, file);
        blank = blank || path.contains(QLatin1Char(' '));
        result.Html += imageTag(path);
    };

    QStringList outside;
    // Tags of pictures inside the project come first and those outside follow, each group in the
    // order chosen.
    for (const QString& picture : pictures) {
        if (FileInsideFolder(picture, projectFolder))
            relative(picture);
        else
            outside.append(picture);
    }
    if (!outside.isEmpty()) {
        // One question covers every picture outside the project.
        const bool copy = prompts.Message(IUserPrompts::Kind::Information, CopyQuestion,
                                          IUserPrompts::Yes | IUserPrompts::No)
            == IUserPrompts::Yes;
        for (const QString& picture : std::as_const(outside)) {
            if (!copy) {
                result.Html += imageTag(FileAddress(picture));
                continue;
            }
            const QString copied = CopyPictureIntoPage(picture, pageFolder, QStringLiteral("Save as"),
                                                       QStringLiteral("All file(*.*)|*.*"), prompts);
            // Cancelled, declined or failed: the picture is left out.
            if (copied.isEmpty())
                continue;
            // A picture saved over its own source is not a new copy.
            if (!sameFile(picture, copied))
                result.Copied.append(copied);
            relative(copied);
        }
    }
    // Warned once, however many links hold blanks.
    if (blank)
        prompts.Message(IUserPrompts::Kind::Warning, BlankWarning, IUserPrompts::Yes);
    return result;
}

bool InsertImage(TDHTMLEditOperation& operation, IUserPrompts& prompts)
{
    // TopicUnsaved and ProjectFolder are optional callbacks; an unset one counts as a saved topic
    // and as no project folder.
    if (operation.TopicUnsaved && operation.TopicUnsaved()) {
        prompts.Message(IUserPrompts::Kind::Information, UnsavedTopicMessage, IUserPrompts::Ok);
        return false;
    }
    const QString projectFolder = operation.ProjectFolder ? operation.ProjectFolder() : QString();
    // The dialog starts where pictures last came from, else in the project folder.
    const QString start = operation.LastInsertImageDir.isEmpty() ? projectFolder : operation.LastInsertImageDir;
    const QStringList pictures = prompts.ChooseFiles(PicturesCaption, PicturesFilter, start, true);
    if (pictures.isEmpty())
        return false;
    const TPictureInsert insert = PreparePictures(pictures, operation.Edit().BaseURL(), projectFolder, prompts);
    if (insert.Html.isEmpty())
        return false;
    // An enabled cut means something is selected; it is deleted so the pictures take its place.
    if (operation.Edit().QueryStatus(DHTMLEdit::DECMD_CUT) >= DHTMLEdit::DECMDF_ENABLED)
        operation.ExecCommand(DHTMLEdit::DECMD_DELETE);
    operation.InsertHTML(insert.Html);
    // Remembered only when something was inserted.
    operation.LastInsertImageDir = insert.LastFolder;
    return true;
}
