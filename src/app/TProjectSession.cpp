/*
 * Drives opening, creating, importing, saving and closing a project held in a shared TQrx. It asks
 * the user through IUserPrompts and tells the window what happened through optional On...
 * callbacks. Before the user's open or new commands replace the project, LeavingQuestions offers
 * to save the page and then the project, recentProject reports the project being left, and only
 * then is the new one read or filled. An EQuorixError is shown to the user and turned into a false
 * return, and collected warnings are shown in one message once the project is open.
 */
#include "TProjectSession.h"

#include "IUserPrompts.h"
#include "QuorixError.h"
#include "Languages.h"
#include "TCommandTable.h"
#include "Tchm2qrx.h"
#include "TQrx.h"
#include "Paths.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Asked by changesSavedOrGivenUp: Yes saves, No discards the changes, and Cancel stops the caller.
const QString ProjectChangedQuestion = QStringLiteral("The project has changed.\nDo you want to save the changes?");
// Filters are pairs in the description|patterns form the prompts take; they are marked for
// translation here and translated when a dialog opens.
const char* const ProjectFilter = QT_TRANSLATE_NOOP("TProjectSession", "Quorix 项目 (*.qrx)|*.qrx");
const char* const OpenFilter = QT_TRANSLATE_NOOP("TProjectSession",
    "Quorix 支持打开(*.qrx;*.chm;*.hhp)|*.qrx;*.chm;*.hhp|Quorix 项目 (*.qrx)|*.qrx|Windows HTML 帮助(*.chm)|*.chm|"
    "HTML 帮助工作项目(*.hhp)|*.hhp");

} // namespace

TProjectSession::TProjectSession(TQrx& project, IUserPrompts& prompts)
    : m_project(project)
    , m_prompts(prompts)
{
}

// Stores the flag and passes it to the window, which turns the project controls on or off.
void TProjectSession::setProjectState(bool hasProject)
{
    m_hasProject = hasProject;
    if (OnProjectState)
        OnProjectState(hasProject);
}

void TProjectSession::pageReset()
{
    if (OnPageReset)
        OnPageReset();
}

void TProjectSession::captionChanged()
{
    if (OnCaptionChanged)
        OnCaptionChanged();
}

// Reports the current project file, so callers run it before the project is replaced to record the
// one being left; a new, never-saved project is not reported.
void TProjectSession::recentProject()
{
    if (!m_project.IsNew && OnRecentProject)
        OnRecentProject(m_project.ProjectFilename);
}

// All the lines go in one warning box, and nothing is shown for an empty list.
void TProjectSession::warn(const QStringList& lines)
{
    if (!lines.isEmpty())
        m_prompts.Message(IUserPrompts::Kind::Warning, lines.join(QLatin1Char('\n')), IUserPrompts::Ok);
}

bool TProjectSession::read(const QString& path)
{
    // The state is switched on and the page reset before Clear, so the old project's page is not
    // shown while the project is emptied.
    setProjectState(true);
    pageReset();
    m_project.Clear();
    try {
        m_project.ReadFromIni(path);
    } catch (const EQuorixError& error) {
        // The project is already cleared at this point, so a failed read leaves an empty project
        // with the controls off.
        m_prompts.ShowError(error.message());
        // Nothing was opened: the project controls go off again.
        setProjectState(false);
        captionChanged();
        return false;
    }
    captionChanged();
    // What reading had to mend in the file is said once it is open.
    warn(m_project.LoadWarnings);
    return true;
}

void TProjectSession::OpenCommandLineProject(const QString& path)
{
    // Help to import, as the open dialog takes it; a file that cannot be read
    // leaves an empty project to work on.
    const QString extension = QFileInfo(path).suffix().toLower();
    // The extension decides the path, in any letter case: Manual.CHM gives NewFromChmFile,
    // guide.hhp gives NewFromHhpProject, and anything else is read as a project.
    const int kind = extension == QLatin1String("chm")   ? NewFromChmFile
                     : extension == QLatin1String("hhp") ? NewFromHhpProject
                                                         : -1;
    // ask is false, so no leaving questions are put for a file named on the command line.
    const bool opened = kind >= 0 ? NewProject(kind, path, false) : read(path);
    // On failure the project controls are switched on anyway, with whatever project is then
    // loaded.
    if (!opened) {
        setProjectState(true);
        captionChanged();
    }
}

bool TProjectSession::LeavingQuestions()
{
    // The page question comes first; declining it stops before the project question is asked.
    if (PageSaved && !PageSaved())
        return false;
    return changesSavedOrGivenUp();
}

bool TProjectSession::changesSavedOrGivenUp()
{
    // Page edits are flushed into the project before ProjectChanged is checked, so they count as
    // changes.
    if (FlushPage)
        FlushPage();
    if (!m_project.ProjectChanged)
        return true;
    switch (m_prompts.Confirm(ProjectChangedQuestion, IUserPrompts::Yes | IUserPrompts::No | IUserPrompts::Cancel)) {
    case IUserPrompts::Yes:
        // Yes counts only if saving succeeds, so a cancelled Save As also stops the caller.
        return Save();
    case IUserPrompts::No:
        return true;
    // Cancel, or any other answer, keeps the current project open.
    default:
        return false;
    }
}

bool TProjectSession::OpenWithDialog()
{
    if (!LeavingQuestions())
        return false;
    // Only the first chosen file is used; value(0) gives an empty string when the dialog was
    // cancelled.
    const QString file = m_prompts
                             .ChooseFiles(QCoreApplication::translate("TProjectSession", "打开"),
                                          QCoreApplication::translate("TProjectSession", OpenFilter), QString(), false)
                             .value(0);
    if (file.isEmpty())
        return false;

    const QString extension = QFileInfo(file).suffix().toLower();
    if (extension == QLatin1String("qrx")) {
        // Called before read, so it records the project being left, not the one being opened.
        recentProject();
        return read(file);
    }
    // Imports pass ask as false because the leaving questions were already answered above.
    if (extension == QLatin1String("chm"))
        return NewProject(NewFromChmFile, file, false);
    if (extension == QLatin1String("hhp"))
        return NewProject(NewFromHhpProject, file, false);
    m_prompts.ShowError(QStringLiteral("Quorix cannot open \"%1\": choose a project (.qrx), a compiled help file "
                                       "(.chm) or an HTML Help project (.hhp).")
                            .arg(file));
    return false;
}

bool TProjectSession::OpenProjectFile(const QString& path)
{
    // The file is checked before the leaving questions, so a missing file costs the user no save
    // prompt.
    if (!QFileInfo(path).isFile()) {
        m_prompts.ShowError(path + QStringLiteral(" doesn't exist!"));
        return false;
    }
    if (!LeavingQuestions())
        return false;
    recentProject();
    return read(path);
}

bool TProjectSession::Save()
{
    // A never-saved project has no file yet, so Save becomes Save As.
    if (m_project.IsNew)
        return SaveAs();
    // A false result from SavePage leaves the project unsaved.
    if (SavePage && !SavePage())
        return false;
    recentProject();
    try {
        m_project.Save();
    } catch (const EQuorixError& error) {
        // Said rather than swallowed: the author must know the project is not
        // saved. The file on disk is the one saved before.
        m_prompts.ShowError(error.message());
        return false;
    }
    return true;
}

QString TProjectSession::confirmedSaveFile(const QString& chosen)
{
    if (chosen.isEmpty())
        return QString();
    QString file = chosen;
    // .qrx is added only when there is no extension at all: manual becomes manual.qrx, but
    // manual.v2 is kept as it is.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".qrx");
    // Asked here rather than by the platform's dialog, which does not ask
    // everywhere, and only after the extension is known.
    if (QFileInfo::exists(file)
        && m_prompts.Confirm(QStringLiteral("\"%1\" already exists.\nDo you want to replace it?").arg(file),
                             IUserPrompts::Yes | IUserPrompts::No)
            != IUserPrompts::Yes)
        return QString();
    return file;
}

bool TProjectSession::SaveAs()
{
    // Declining the page question stops Save As before any dialog opens.
    if (PageSaved && !PageSaved())
        return false;
    QString folder;
    QString name;
    // The suggested name: an untitled new project keeps its file name, a titled one gets a name
    // made from its title, and a saved one offers copy of guide.qrx in the same folder as
    // guide.qrx.
    if (m_project.IsNew) {
        folder = m_project.RootDir;
        name = m_project.Title.isEmpty()
            ? m_project.ProjectFilename
            : SafeFileName(m_project.Title, QStringLiteral("project")) + QStringLiteral(".qrx");
    } else {
        const QFileInfo current(m_project.ProjectFilename);
        folder = current.path();
        name = QStringLiteral("copy of ") + current.fileName();
    }
    const QString file = confirmedSaveFile(
        m_prompts.ChooseSaveFile(QCoreApplication::translate("TProjectSession", "项目另存为"),
                                 QCoreApplication::translate("TProjectSession", ProjectFilter), folder, name,
                                 QStringLiteral("qrx"), false));
    if (file.isEmpty())
        return false;

    // Kept so that a failed write can put the project back as it was.
    const QString previousName = m_project.ProjectFilename;
    const QString previousCompiledFile = m_project.CompiledFile;
    const bool wasNew = m_project.IsNew;
    // Only a new project still on the default compiled name is renamed. A title gives its safe
    // name; otherwise the chosen file's base name is used, so /x/manual.qrx gives manual.chm.
    if (m_project.IsNew && m_project.CompiledFile == QLatin1String("unnamed.chm")) {
        m_project.CompiledFile = m_project.Title.isEmpty()
            ? QFileInfo(file).completeBaseName() + QStringLiteral(".chm")
            : SafeFileName(m_project.Title, QStringLiteral("help")) + QStringLiteral(".chm");
    }
    // Set before writing, and restored together with CompiledFile and IsNew if SaveToIni throws.
    m_project.ProjectFilename = file;
    try {
        m_project.SaveToIni(file);
    } catch (const EQuorixError& error) {
        m_project.ProjectFilename = previousName;
        m_project.CompiledFile = previousCompiledFile;
        m_project.IsNew = wasNew;
        m_prompts.ShowError(error.message());
        return false;
    }
    captionChanged();
    return true;
}

bool TProjectSession::Close()
{
    // No page question: a page with edits keeps the project changed, and
    // Save saves the page first.
    if (!changesSavedOrGivenUp())
        return false;
    // Recorded before Clear, while ProjectFilename still names the project being closed.
    recentProject();
    pageReset();
    m_project.Clear();
    setProjectState(false);
    captionChanged();
    return true;
}

void TProjectSession::ImportToc()
{
    const QString file =
        m_prompts.ChooseFiles(QCoreApplication::translate("TProjectSession", "选择 Quorix 项目文件"),
                              QCoreApplication::translate("TProjectSession", ProjectFilter), QString(), false)
            .value(0);
    if (file.isEmpty())
        return;
    try {
        // An error ends the import with a message; warnings from reading the other project are
        // shown only after a successful import.
        m_project.ImportTocFromAnotherIni(file);
    } catch (const EQuorixError& error) {
        m_prompts.ShowError(error.message());
        return;
    }
    warn(m_project.LoadWarnings);
}

void TProjectSession::Dispatch(int tag)
{
    // Only the file commands are handled here; any other tag is ignored.
    switch (tag) {
    case CmdNewBlankProject:
        NewProject(NewBlankProject);
        break;
    case CmdOpenProject:
        OpenWithDialog();
        break;
    case CmdSaveProject:
        Save();
        break;
    case CmdSaveProjectAs:
        SaveAs();
        break;
    case CmdCloseProject:
        Close();
        break;
    case CmdNewFromHtml:
        NewProject(NewFromHtmlFiles);
        break;
    case CmdNewFromChm:
        NewProject(NewFromChmFile);
        break;
    default:
        break;
    }
}

bool TProjectSession::import(const TNewProject& request)
{
    const bool fromChm = request.Kind == NewFromChmFile;
    Tchm2qrx import;
    import.Prompts = &m_prompts;
    import.FOnChange = [this](const QString& info, int) {
        // Progress text is passed on only when a listener is set; the number that comes with it is
        // not used.
        if (OnImportProgress)
            OnImportProgress(info);
    };
    // OnSearching brackets the import and is switched off on both the success path and the error
    // path.
    bool written = false;
    if (OnSearching)
        OnSearching(true);
    try {
        if (fromChm) {
            // An index outside the language table gives an empty language instead of an error.
            const QString language =
                request.LanguageIndex >= 0 && request.LanguageIndex < LanguageTable().GetCount()
                    ? LanguageTable().GetItem(request.LanguageIndex).Id
                    : QString();
            written = import.ImportChm(request.ChmFile, request.Folder, request.Title, language, request.ExtractContent);
        } else {
            written = import.ImportHhp(request.HhpFile);
        }
    } catch (const EQuorixError& error) {
        if (OnSearching)
            OnSearching(false);
        m_prompts.ShowError(error.message());
        return false;
    }
    if (OnSearching)
        OnSearching(false);
    // A compiled help file's project is opened even when the author kept
    // the one there; a declined HTML Help Workshop project opens nothing.
    if (!written && (!fromChm || !QFileInfo(import.projectFile).isFile()))
        return false;
    const QString projectFile = import.projectFile;
    // As with opening, this records the previous project before the imported one is read.
    recentProject();
    // If the written project cannot be read, the result is false and the warnings about failed
    // pages are not shown.
    if (!read(projectFile))
        return false;
    // Pages the distiller could not read or write are said once it is open.
    warn(import.Failed());
    return true;
}

bool TProjectSession::NewProject(int kind, const QString& file, bool ask)
{
    // Kinds outside the valid range are refused before anything is asked.
    if (kind < NewBlankProject || kind >= NewProjectKindCount)
        return false;
    if (ask && !LeavingQuestions())
        return false;
    // An HTML Help Workshop project names its own title and folder.
    if (QFileInfo(file).suffix().compare(QLatin1String("hhp"), Qt::CaseInsensitive) == 0) {
        // Any .hhp file, in any letter case, skips AskNewProject and is imported directly,
        // whatever kind was passed in.
        TNewProject request;
        request.Kind = NewFromHhpProject;
        request.HhpFile = file;
        return import(request);
    }
    // Without AskNewProject, or when it returns nothing, no project is made; the kind of the
    // returned request, not `kind`, decides between import and create.
    std::optional<TNewProject> request = AskNewProject ? AskNewProject(kind, file) : std::nullopt;
    if (!request)
        return false;
    switch (request->Kind) {
    case NewFromChmFile:
    case NewFromHhpProject:
        return import(*request);
    default:
        return create(*request);
    }
}

bool TProjectSession::create(TNewProject& request)
{
    // Only a project built from HTML files searches for pages, so only that kind toggles
    // OnSearching.
    const bool searching = request.Kind == NewFromHtmlFiles;
    try {
        if (searching && OnSearching)
            OnSearching(true);
        // Prepare can throw; in that case the current project is left untouched and the error is
        // shown.
        request.Prepare(OnPageFound);
    } catch (const EQuorixError& error) {
        if (searching && OnSearching)
            OnSearching(false);
        m_prompts.ShowError(error.message());
        return false;
    }
    if (searching && OnSearching)
        OnSearching(false);

    recentProject();
    pageReset();
    // The old project is replaced only after Prepare has succeeded.
    m_project.Clear();
    // Fill's problems are shown after the state and caption are updated, so the window already
    // shows the new project.
    const QStringList problems = request.Fill(m_project);
    setProjectState(true);
    captionChanged();
    warn(problems);
    return true;
}
