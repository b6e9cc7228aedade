/*
 * Runs the main window's spelling commands against one engine that lives as long as this object,
 * plus one check window built in the constructor and reused afterwards. Commands arrive through
 * Dispatch by tag. The three check commands first bring the editor forward through the injected
 * showEditor, then poll until the editor is not busy, flush it and give its document and the tag
 * to the check window. The options command runs its dialog through the shared execDialog, records
 * a changed dictionary on the project, then reopens the dictionary. ProjectLoaded makes the engine
 * follow the dictionary of a project just read.
 */
#include "TSpellingCommands.h"

#include "IDHTMLEdit.h"
#include "IHTMLDocument.h"
#include "IUserPrompts.h"
#include "SpellDictionaries.h"
#include "TCommandTable.h"
#include "TQrx.h"
#include "TSpellChecker.h"
#include "TfrmSpellChecker.h"
#include "TfrmSpellingOptions.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace {

// How long a check waits for the editor to load its page: 10 s in steps.
constexpr int ReadyPollMs = 50;
constexpr int ReadyAttempts = 200;

} // namespace

// `execDialog` is kept as a reference, so the caller's std::function must outlive this object;
// `m_parent` parents the options dialog.
TSpellingCommands::TSpellingCommands(TQrx& project, IUserPrompts& prompts, std::function<IDHTMLEdit*()> editor,
                                     std::function<bool()> showEditor, std::function<int(QDialog&)>& execDialog,
                                     QWidget* window)
    : QObject(window)
    , OpenUrl(&QDesktopServices::openUrl)
    , m_project(project)
    , m_prompts(prompts)
    , m_editor(std::move(editor))
    , m_showEditor(std::move(showEditor))
    , m_execDialog(execDialog)
    , m_parent(window)
    , m_checker(std::make_unique<TSpellChecker>())
{
    // The program's own U.S. English until a project names its dictionary.
    if (!m_checker->ChangeDict(m_project.Dictionary))
        m_checker->ChangeDict(QStringLiteral("en_US"));
    m_window = new TfrmSpellChecker(*m_checker, m_prompts, window);
}

TSpellingCommands::~TSpellingCommands() = default;

void TSpellingCommands::ProjectLoaded()
{
    // A project naming no dictionary is checked in U.S. English, not in the
    // one the last project used; the same dictionary is not opened again.
    const QString wanted = m_project.Dictionary.isEmpty() ? QStringLiteral("en_US") : m_project.Dictionary;
    // The comparison ignores case, so a project naming "EN_us" while "en_US" is open causes no
    // reopen.
    if (wanted.compare(m_checker->DictionaryName(), Qt::CaseInsensitive) != 0)
        m_checker->ChangeDict(wanted);
}

void TSpellingCommands::CloseWindow()
{
    // A check still running in a hidden window is closed too, not only a visible one.
    if (m_window->isVisible() || m_window->IsChecking())
        m_window->close();
}

void TSpellingCommands::Dispatch(int tag)
{
    switch (tag) {
    case CmdCheckDocument:
    case CmdCheckSelection:
    case CmdCheckFromCursor:
        // When showEditor reports that no page is shown, the command is dropped without a message.
        if (m_showEditor())
            startWhenReady(tag, ReadyAttempts);
        break;
    case CmdSpellingOptions:
        options();
        break;
    default:
        break;
    }
}

void TSpellingCommands::startWhenReady(int tag, int attempts)
{
    IDHTMLEdit* editor = m_editor();
    if (editor == nullptr)
        return;
    // Each busy poll reschedules with one attempt fewer; the call that finds the editor busy with
    // 0 left returns silently, so there are at most 201 looks at the editor before the command is
    // lost.
    if (editor->Busy()) {
        if (attempts > 0)
            QTimer::singleShot(ReadyPollMs, this, [this, tag, attempts] { startWhenReady(tag, attempts - 1); });
        return;
    }
    editor->Flush();
    // With no DOM, no check starts and nothing is reported.
    if (IHTMLDocument* document = editor->DOM())
        m_window->Start(*document, tag);
}

void TSpellingCommands::options()
{
    TfrmSpellingOptions dialog(ListDictionaries(), m_parent);
    dialog.SetDict(m_project.Dictionary);
    dialog.OnEditCustomDictionary = [this] {
        // The editor opens the file, so it must exist.
        const QString file = m_checker->Custom().FileName();
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (!QFileInfo::exists(file)) {
            QFile created(file);
            created.open(QIODevice::WriteOnly);
        }
        if (!OpenUrl(QUrl::fromLocalFile(file)))
            m_prompts.ShowError(QStringLiteral("No program could open \"%1\".").arg(file));
    };
    // A cancelled dialog leaves the project and the open dictionary untouched.
    if (m_execDialog(dialog) != QDialog::Accepted)
        return;
    const QString chosen = dialog.ChosenDict();
    // An empty choice keeps the project's dictionary, and choosing the one already set leaves
    // ProjectChanged alone.
    if (!chosen.isEmpty() && chosen != m_project.Dictionary) {
        m_project.Dictionary = chosen;
        m_project.ProjectChanged = true;
    }
    QString error;
    // After any accepted dialog the dictionary is reopened, even if unchanged; a failure shows the
    // engine's own error text as a warning.
    if (!m_checker->ChangeDict(m_project.Dictionary, &error))
        m_prompts.Message(IUserPrompts::Kind::Warning, error, IUserPrompts::Ok);
}
