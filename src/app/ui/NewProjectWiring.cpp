/*
 * Connects a project session's callbacks to the window's dialogs. The new-project question runs a
 * TfrmNew dialog through the given exec function. Search begin and end, found pages and import
 * steps all go to one TSearchingWindow, which is parented to the window.
 */
#include "NewProjectWiring.h"

#include "Paths.h"
#include "TProjectSession.h"
#include "TSearchingWindow.h"
#include "TfrmNew.h"

void WireNewProjectDialogs(TProjectSession& session, QWidget& window, IUserPrompts& prompts,
                           const std::function<int(QDialog& dialog)>& exec)
{
    session.AskNewProject = [&window, &prompts, &exec](int kind, const QString& file) -> std::optional<TNewProject> {
        TfrmNew dialog(TNewProject::DefaultFolder(DocumentsFolder()), prompts, &window);
        dialog.SetKind(kind);
        dialog.SetChmFile(file);
        // Any result other than Accepted, such as a cancel, means no new project.
        if (exec(dialog) != QDialog::Accepted)
            return std::nullopt;
        return dialog.Request();
    };
    auto* searching = new TSearchingWindow(&window);
    session.OnSearching = [searching](bool begins) {
        if (begins)
            searching->Begin();
        else
            searching->End();
    };
    session.OnPageFound = [searching](const QString& file) { searching->ShowFile(file); };
    // An import shows its steps in the same window.
    session.OnImportProgress = [searching](const QString& info) { searching->ShowFile(info); };
}
