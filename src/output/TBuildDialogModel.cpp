/*
 * Carries the build dialog's fields to and from the project and checks them for the chosen output
 * page before a build. FromProject and StoreInProject copy the same fields, and storing marks the
 * project changed only when some value differs. Validate checks the page's required fields and
 * refuses Windows drive paths. It keeps folders that are emptied before output away from the
 * project folder, then asks the user before emptying an existing folder or one that may be a drive
 * root.
 */
#include "TBuildDialogModel.h"

#include "Paths.h"
#include "TQrx.h"
#include "TextSearch.h"

#include <QDir>
#include <QFileInfo>

const QString TBuildDialogModel::Caption = QStringLiteral(QT_TRANSLATE_NOOP("TBuildDialogModel", "构建帮助文件"));

namespace {

// Folders compared as the build compares them: with a trailing separator,
// without case.
QString asFolder(const QString& path)
{
    return WithTrailingSeparator(QDir::cleanPath(path));
}

// The output folder is the project folder or holds it: emptying it would
// delete the author's pages.
bool holdsProject(const QString& folder, const QString& rootDir)
{
    if (rootDir.isEmpty() || !IsAbsolutePath(folder))
        return false;
    // With trailing separators, folder "/a/" holds root "/a/proj/" because the root starts with
    // it. Folder "/a/pro" does not, since "/a/pro/" is no prefix of "/a/proj/". A relative folder
    // is never judged to hold the project.
    return asFolder(rootDir).startsWith(asFolder(folder), Qt::CaseInsensitive);
}

TBuildValidation refuse(const QString& message, TBuildDialogField focus)
{
    return {false, message, focus};
}

const QString OutputHoldsProject = QStringLiteral(
    "The output folder cannot be the project folder or a folder that holds it: it is emptied before output. "
    "Please specify another one!");

QString windowsDriveMessage(const QString& path)
{
    return QStringLiteral("The output path \"%1\" names a Windows drive; choose a path on this computer.").arg(path);
}

} // namespace

TBuildDialogValues TBuildDialogModel::FromProject(const TQrx& project)
{
    TBuildDialogValues values;
    values.CompiledFile = project.CompiledFile;
    values.WebHelpOutputFolder = project.WebHelpOutputFolder;
    values.SingleHtmlOutputFolder = project.SingleHtmlOutputFolder;
    values.SingleHtmlFilename = project.SingleHtmlFilename;
    values.WordFile = project.WordFile;
    values.PDFfile = project.PDFfile;
    values.DeleteProject = project.DeleteProject;
    values.HHPFolder = project.HHPFolder;
    values.ViewCompiledFile = project.ViewCompiledFile;
    values.Compiler = HTMLHelpCompilerOfProject(project.CHMSetting.Compiler);
    return values;
}

void TBuildDialogModel::StoreInProject(const TBuildDialogValues& values, TQrx& project)
{
    // The comparison runs before the copy, so the flag reports a real difference. The compiler is
    // compared as resolved from the stored name, so an unknown stored name matches the default.
    if (!(FromProject(project) == values))
        project.ProjectChanged = true;
    project.CompiledFile = values.CompiledFile;
    project.WebHelpOutputFolder = values.WebHelpOutputFolder;
    project.SingleHtmlOutputFolder = values.SingleHtmlOutputFolder;
    project.SingleHtmlFilename = values.SingleHtmlFilename;
    project.WordFile = values.WordFile;
    project.PDFfile = values.PDFfile;
    project.DeleteProject = values.DeleteProject;
    project.HHPFolder = values.HHPFolder;
    project.ViewCompiledFile = values.ViewCompiledFile;
    // A name this version does not know stays until the author picks another.
    if (values.Compiler != HTMLHelpCompilerOfProject(project.CHMSetting.Compiler))
        project.CHMSetting.Compiler = HTMLHelpCompilerStoredName(values.Compiler);
}

int TBuildDialogModel::PageOfTag(int tag)
{
    // Tags 1 to 5 become pages 0 to 4; any other tag, such as 0, opens the bpChm page.
    return tag >= 1 && tag <= 5 ? tag - 1 : bpChm;
}

int TBuildDialogModel::OutputOfPage(int page)
{
    // A page p in range gives the single bit 1 << p, for example 4 for page 2.
    return page >= bpChm && page <= bpSingleHtml ? 1 << page : 0;
}

QString TBuildDialogModel::EmptiedFolder(int page, const TBuildDialogValues& values, const QString& rootDir)
{
    switch (page) {
    case bpChm:
        // The HHP folder is emptied only when DeleteProject is set, and it resolves against the
        // build path, while the web and single-page folders resolve against the project.
        return values.DeleteProject ? ResolveBuildPath(rootDir, TrimBlanks(values.HHPFolder)) : QString();
    case bpWebHelp:
        return ResolveProjectPath(rootDir, TrimBlanks(values.WebHelpOutputFolder));
    case bpSingleHtml:
        return ResolveProjectPath(rootDir, TrimBlanks(values.SingleHtmlOutputFolder));
    default:
        return QString();
    }
}

TBuildValidation TBuildDialogModel::Validate(int page, const TBuildDialogValues& values, const QString& rootDir,
                                             const TQuestion& ask)
{
    using F = TBuildDialogField;
    // The folder checks and the final questions work on this resolved path, while enteredFolder
    // keeps the trimmed text as typed for the Windows-drive and length tests.
    const QString emptied = EmptiedFolder(page, values, rootDir);
    QString enteredFolder;
    F folderField = F::None;

    if (page == bpChm) {
        if (values.DeleteProject) {
            enteredFolder = TrimBlanks(values.HHPFolder);
            folderField = F::HHPFolder;
            if (enteredFolder.isEmpty())
                return refuse(QStringLiteral("Please specify folder name!"), F::HHPFolder);
            if (IsWindowsAbsolutePath(enteredFolder))
                return refuse(windowsDriveMessage(enteredFolder), F::HHPFolder);
            // Emptying a folder inside the project would delete pages as well.
            const QString folder = asFolder(emptied);
            const QString root = asFolder(rootDir);
            // This is refused both when the HHP folder lies inside the project folder and when it
            // holds it, compared without case.
            if (!rootDir.isEmpty()
                && (folder.startsWith(root, Qt::CaseInsensitive) || root.startsWith(folder, Qt::CaseInsensitive)))
                return refuse(QStringLiteral("Html Help Workshop project folder cannot be the same as the Project "
                                             "Rootfolder. Please specify another one!"),
                              F::HHPFolder);
        }
        const QString compiled = TrimBlanks(values.CompiledFile);
        if (compiled.isEmpty())
            return refuse(QStringLiteral("Please specify Compiled file!"), F::CompiledFile);
        if (IsWindowsAbsolutePath(compiled))
            return refuse(windowsDriveMessage(compiled), F::CompiledFile);
    }
    // The document's file: a blank or Windows path would only fail once the build has started.
    if (page == bpWord || page == bpPdf) {
        const bool word = page == bpWord;
        const QString file = TrimBlanks(word ? values.WordFile : values.PDFfile);
        const F field = word ? F::WordFile : F::PDFfile;
        if (file.isEmpty())
            return refuse(word ? QStringLiteral("Please specify Word file!") : QStringLiteral("Please specify PDF file!"),
                          field);
        if (IsWindowsAbsolutePath(file))
            return refuse(windowsDriveMessage(file), field);
    }
    if (page == bpWebHelp) {
        enteredFolder = TrimBlanks(values.WebHelpOutputFolder);
        folderField = F::WebHelpOutputFolder;
        if (enteredFolder.isEmpty())
            return refuse(QStringLiteral("Please specify Output folder!"), folderField);
    }
    if (page == bpSingleHtml) {
        enteredFolder = TrimBlanks(values.SingleHtmlOutputFolder);
        folderField = F::SingleHtmlOutputFolder;
        if (enteredFolder.isEmpty())
            return refuse(QStringLiteral("Please specify Output folder!"), folderField);
        if (TrimBlanks(values.SingleHtmlFilename).isEmpty())
            return refuse(QStringLiteral("Please specify File name!"), F::SingleHtmlFilename);
    }
    if (page == bpWebHelp || page == bpSingleHtml) {
        if (IsWindowsAbsolutePath(enteredFolder))
            return refuse(windowsDriveMessage(enteredFolder), folderField);
        // For web and single-page output, only a folder that holds the project is refused; a
        // folder inside the project passes here, unlike the HHP check.
        if (holdsProject(emptied, rootDir))
            return refuse(OutputHoldsProject, folderField);
    }

    if (!emptied.isEmpty()) {
        const QString shown = QDir::toNativeSeparators(QDir::cleanPath(emptied));
        // The emptying question is asked only for a folder that exists. Declining returns a
        // default-built TBuildValidation instead of the passing one at the end.
        if (QFileInfo(emptied).isDir()
            && !ask(QStringLiteral("Before output, the folder \"") + shown
                    + QStringLiteral("\" will be emptied! Continue?")))
            return {};
        // A typed path of three characters or fewer, such as "C:/" or "/a", or a resolved folder
        // that is a root, gets a second question, even when the folder does not exist yet.
        if ((enteredFolder.size() <= 3 || QDir(emptied).isRoot())
            && !ask(QStringLiteral("The folder \"") + shown
                    + QStringLiteral("\" may be a HARD DRIVER root folder. Really continue?")))
            return {};
    }
    // Passing: no message and no field to focus.
    return {true, QString(), F::None};
}
