/*
 * Builds and runs the program's main window: a splitter with the topic panel and the page panel, a
 * two-label status bar, a build output window and spelling commands, all created once in the
 * constructor. User commands arrive through one dispatcher keyed by command family, which routes
 * each family's tags to the project session, a panel or this window's own handlers. A 150 ms timer
 * recomputes command and status states from the current focus and project state. Start chooses
 * between opening a command-line project and showing a start dialog, and a startup timer runs an
 * unattended command-line build once the window is visible.
 */
#include "TfrmMain.h"

#include "AppImages.h"
#include "BuildSwitches.h"
#include "IDHTMLEdit.h"
#include "IdleRules.h"
#include "MainWindowGeometry.h"
#include "NewProjectWiring.h"
#include "OutputViews.h"
#include "PlatformFactory.h"
#include "Paths.h"
#include "TSpellingCommands.h"
#include "ProductInfo.h"
#include "TBuildDialogModel.h"
#include "TBuildRunner.h"
#include "TDHTMLEditOperation.h"
#include "TDialogPrompts.h"
#include "TEditorToolBars.h"
#include "TMainActions.h"
#include "TPagePanel.h"
#include "TTopicPageSession.h"
#include "TDesktopRecentFiles.h"
#include "TRecentProjects.h"
#include "TTopicPanel.h"
#include "TTopicTreeView.h"
#include "TfrmBuild.h"
#include "TfrmBuildOutput.h"
#include "TfrmSelectTopic.h"
#include "TfrmSettings.h"
#include "TfrmStart.h"
#include "TfrmOptions.h"
#include "EditorDetection.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextStream>
#include <QUrl>

namespace {

// Width of the right-hand status label; the hint label to its left takes the rest of the bar
// through its stretch factor of 1.
constexpr int SecondPanelWidth = 350;
// UpdateIdle runs on this timer period rather than on an idle event, so command states can lag
// user input by up to 150 ms.
constexpr int IdleIntervalMs = 150;
constexpr int StartupTickMs = 100;
constexpr int CommandLineCloseDelayMs = 1000;

// The keys the window handles for every control: the editor's history and
// saving the project.
bool isWindowKey(const QKeyEvent* event)
{
    // Masks off every modifier except Ctrl, Shift and Alt, so keypad and other modifier flags
    // don't matter. Only Ctrl alone passes: Ctrl+Z and Ctrl+S match, while Ctrl+Shift+Z and
    // Ctrl+Alt+S do not.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (modifiers != Qt::ControlModifier)
        return false;
    return event->key() == Qt::Key_Z || event->key() == Qt::Key_Y || event->key() == Qt::Key_S;
}

} // namespace

// The session needs a prompts object while it is being constructed, so when none is given the
// dialog prompts are created here in the initializer. m_ownPrompts is declared before m_session,
// so it is already constructed when it is assigned here.
TfrmMain::TfrmMain(const TCommandLine& commandLine, QSettings* settings, IUserPrompts* prompts, QWidget* parent)
    : QMainWindow(parent)
    , m_settings(settings)
    , m_prompts(prompts)
    , m_session(Qrx, prompts != nullptr ? *prompts : *(m_ownPrompts = std::make_unique<TDialogPrompts>(this)))
    , m_buildSwitch(commandLine.BuildSwitch)
    , m_commandLineProject(commandLine.ProjectFile)
{
    // Without injected settings the window owns a QSettings for the user's own store. Every later
    // settings() call goes through m_settings, so it must be set before the window state or the
    // recent projects are loaded.
    if (m_settings == nullptr) {
        m_ownSettings = std::make_unique<QSettings>(QStringLiteral("Brellan"), QStringLiteral("Quorix"));
        m_settings = m_ownSettings.get();
    }
    if (m_prompts == nullptr)
        m_prompts = m_ownPrompts.get();
    // The default dialog runner blocks in exec. The build, settings, topic-pick and options flows
    // all go through this member, so a replacement takes over every one of them.
    ExecDialog = [](QDialog& dialog) { return dialog.exec(); };

    // 1-3: the menus with the build and view menus, every output shown.
    m_actions = new TMainActions(*this, m_dispatcher);
    // The topic panel's bar goes on a new toolbar row, below the toolbars added earlier.
    m_topics = new TTopicPanel(Qrx, *m_actions, *m_prompts, m_page, ExecDialog, this);
    addToolBarBreak();
    addToolBar(m_topics->TopicBar());

    // 4: the tree and its roots (the project's own), the panels around it.
    m_pages = new TPagePanel(*m_actions, Qrx, m_page, *m_prompts, this);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->addWidget(m_topics);
    m_splitter->addWidget(m_pages);
    // Only the page panel grows when the window is resized. Non-collapsible children keep either
    // pane from being dragged to zero width.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setChildrenCollapsible(false);
    setCentralWidget(m_splitter);
    // Must run before the hintChanged connection below, because that connection targets
    // m_hintPanel, which is null until the status bar is created.
    createStatusBar();
    // Read once the topic panel exists and its tree view has a row height to report.
    TreeNodeHeight = TopicTreeView()->rowHeight();
    m_buildOutput = new TfrmBuildOutput(this);
    m_spelling = new TSpellingCommands(
        Qrx, *m_prompts, [this] { return Editor(); },
        [this] {
            // Spelling can only switch to the Edit tab while the views are enabled. The check
            // after the switch reports whether the tab actually became active.
            if (!m_pages->ViewsEnabled())
                return false;
            m_pages->Tabs()->setCurrentIndex(int(TPageTab::Edit));
            return m_pages->ActiveTab() == TPageTab::Edit;
        },
        ExecDialog, this);
    // A session never outlives the page it walks.
    connect(m_pages, &TPagePanel::pageReplaced, m_spelling, &TSpellingCommands::CloseWindow);
    connect(m_topics, &TTopicPanel::hintChanged, m_hintPanel, &QLabel::setText);
    connect(m_topics, &TTopicPanel::viewsDisableRequested, this, [this] { m_pages->SetViewsEnabled(false); });
    connect(m_topics, &TTopicPanel::topicLinkChanged, m_pages, &TPagePanel::TopicLinkChanged);
    connect(m_pages, &TPagePanel::topicLinkShown, m_topics, &TTopicPanel::UpdateTopicBar);

    // 5-7: caption, page state, window state.
    updateCaption();
    resize(DesignedWidth, DesignedHeight);
    // The splitter sizes add up to the designed width: 260 for the navigation pane and 740 for the
    // pages.
    m_splitter->setSizes({DesignedNavWidth, DesignedWidth - DesignedNavWidth});
    m_page = TPageState();
    // Runs after the designed size is applied, so any stored geometry replaces the defaults set
    // just above.
    loadWindowState();

    // 8-11: the options and the recent projects.
    TDHTMLEditOperation& editor = m_pages->EditorToolBars().Operation();
    // Both editor hooks open the options dialog directly on the matching page, Fonts or Editors.
    editor.Hooks.EditFontList = [this] { ShowEnvironmentOptions(TfrmOptions::FontsPage); };
    editor.Hooks.ChangeExternalEditors = [this] { ShowEnvironmentOptions(TfrmOptions::EditorsPage); };
    LoadOptions();
    loadRecentProjects();
    wireDispatcher();
    wireSession();

    // 14: start without a project.
    ProjectClose();

    // The filter is installed on the whole application so that it sees ShortcutOverride events for
    // every child control.
    qApp->installEventFilter(this);
    connect(&m_idleTimer, &QTimer::timeout, this, &TfrmMain::UpdateIdle);
    m_idleTimer.start(IdleIntervalMs);

    // 17: the command-line build starts once the window shows.
    connect(&m_startupTimer, &QTimer::timeout, this, [this] {
        // The timer keeps ticking every 100 ms until the window is shown, then stops for good. The
        // build therefore runs at most once and never before show.
        if (!isVisible())
            return;
        m_startupTimer.stop();
        if (!m_buildSwitch.isEmpty())
            runCommandLineBuild();
    });
    m_startupTimer.start(StartupTickMs);
}

TfrmMain::~TfrmMain()
{
    // The application outlives this window, so the filter must be removed here or qApp would keep
    // calling into a destroyed object.
    qApp->removeEventFilter(this);
}

void TfrmMain::wireDispatcher()
{
    // Each family has its own handler, and the tag inside it picks the command. Project commands
    // go straight to the session.
    m_dispatcher.SetHandler(TCommandFamily::Project, [this](int tag) { m_session.Dispatch(tag); });
    m_dispatcher.SetHandler(TCommandFamily::Window, [this](int tag) { dispatchWindow(tag); });
    m_dispatcher.SetHandler(TCommandFamily::ViewOutput, [this](int tag) { dispatchViewOutput(tag); });
    m_dispatcher.SetHandler(TCommandFamily::Build, [this](int tag) { runBuild(tag); });
    // Undo and redo from any control of the window: the editor's own
    // history; the browser's undo never runs.
    m_dispatcher.SetHandler(TCommandFamily::History, [this](int tag) {
        TDHTMLEditOperation& editor = m_pages->EditorToolBars().Operation();
        // With the views disabled, Ctrl+Z and Ctrl+Y do nothing. The filter has already kept the
        // focused control from handling them itself.
        if (m_pages->ViewsEnabled())
            tag == CmdUndo ? editor.Undo() : editor.Redo();
    });
    m_dispatcher.SetHandler(TCommandFamily::Tree, [this](int tag) { m_topics->DispatchTree(tag); });
    m_dispatcher.SetHandler(TCommandFamily::AddTopic, [this](int tag) { m_topics->DispatchAddTopic(tag); });
    m_dispatcher.SetHandler(TCommandFamily::TopicBar, [this](int tag) { m_topics->DispatchTopicBar(tag); });
    m_dispatcher.SetHandler(TCommandFamily::Page, [this](int tag) { m_pages->DispatchPage(tag); });
    m_dispatcher.SetHandler(TCommandFamily::Spelling, [this](int tag) { m_spelling->Dispatch(tag); });
}

void TfrmMain::wireSession()
{
    m_session.OnProjectState = [this](bool hasProject) {
        // The topic bar is cleared only on losing a project. Both transitions then update the
        // panels, actions and command states.
        if (!hasProject)
            m_topics->ClearTopicBar();
        setProjectState(hasProject);
    };
    m_session.OnPageReset = [this] { m_page.Reset(); };
    m_session.OnCaptionChanged = [this] {
        updateCaption();
        // Web views may show the files of the open project, and only those.
        SetPlatformProjectFolder(HasProject() ? Qrx.RootDir : QString());
    };
    m_session.OnRecentProject = [this](const QString& file) { addRecentProject(file); };
    // The spell checker follows the dictionary of the project just read.
    Qrx.FOnLoad = [this](TQrx*) { m_spelling->ProjectLoaded(); };
    // The session asks the window before operations that need the page saved. SavePage saves only
    // when the page is dirty.
    m_session.PageSaved = [this] { return topicPageSaved(); };
    m_session.SavePage = [this] { return m_pages->PageSavedIfDirty(); };
    m_session.FlushPage = [this] { m_pages->Session().RefreshDirty(); };
    // Called last, so the new-project dialogs are wired into a session whose other callbacks are
    // already set.
    WireNewProjectDialogs(m_session, *this, *m_prompts, ExecDialog);
}

IDHTMLEdit* TfrmMain::Editor() const { return m_pages->Editor(); }
TTopicTreeView* TfrmMain::TopicTreeView() const { return m_topics->TreeView(); }
QAction* TfrmMain::Action(TCommandId id) const { return m_actions->Action(id); }
QMenu* TfrmMain::TreePopup() const { return m_topics->TreePopup(); }
QLineEdit* TfrmMain::TitleField() const { return m_topics->TitleField(); }
QLineEdit* TfrmMain::UrlField() const { return m_topics->UrlField(); }
QComboBox* TfrmMain::IconPicker() const { return m_topics->IconPicker(); }
bool TfrmMain::TopicLabelsGrey() const { return m_topics->TopicLabelsGrey(); }
QMenu* TfrmMain::RecentMenu() const { return m_actions->RecentMenu(); }
QMenu* TfrmMain::OpenDropDown() const { return m_actions->OpenDropDown(); }
QAction* TfrmMain::SaveToolAction() const { return m_actions->SaveToolAction(); }
bool TfrmMain::ViewsEnabled() const { return m_pages->ViewsEnabled(); }
QString TfrmMain::StatusHint() const { return m_hintPanel->text(); }

void TfrmMain::createStatusBar()
{
    m_hintPanel = new QLabel(this);
    m_secondPanel = new QLabel(this);
    m_secondPanel->setFixedWidth(SecondPanelWidth);
    statusBar()->addWidget(m_hintPanel, 1);
    statusBar()->addPermanentWidget(m_secondPanel);
}

void TfrmMain::loadWindowState()
{
    // Starts from the window's current state, then forces the designed size, navigation width and
    // a non-maximized window. Those become the fallbacks for anything missing from the stored
    // state.
    TWindowState designed = CaptureWindowState(*this, *m_splitter, *Editor());
    designed.Width = DesignedWidth;
    designed.Height = DesignedHeight;
    designed.NavWidth = DesignedNavWidth;
    designed.Maximized = false;
    ApplyWindowState(TWindowState::Load(settings(), designed), *this, *m_splitter, *Editor());
}

void TfrmMain::saveWindowState()
{
    CaptureWindowState(*this, *m_splitter, *Editor()).Save(settings());
    // Syncs at once so the state is written even if the process ends right after the close.
    settings().sync();
}

void TfrmMain::loadRecentProjects()
{
    QStringList captions;
    // Menu captions show paths with the documents folder replaced by a placeholder. The callback
    // converts a caption back into a path before opening it.
    for (const QString& file : TRecentProjects(settings()).Entries())
        captions.append(PathToDocumentsPlaceholder(file));
    m_actions->SetRecentProjects(captions, [this](const QString& caption) {
        OpenProjectFile(DocumentsPlaceholderToPath(caption));
    });
}

void TfrmMain::addRecentProject(const QString& projectFile)
{
    TRecentProjects(settings()).Add(projectFile);
    settings().sync();
    // The desktop's own list too; it failing costs the author nothing here.
    TDesktopRecentFiles().Add(projectFile);
    // Rebuilds the menu from the stored list, so the just-added project appears in it.
    loadRecentProjects();
}

// ---- start-up ---------------------------------------------------------------

void TfrmMain::Start()
{
    // A command-line project is opened before the window is shown, and the start dialog is
    // skipped.
    if (!m_commandLineProject.isEmpty()) {
        // 15: the project of the command line; no start dialog.
        m_session.OpenCommandLineProject(m_commandLineProject);
        show();
        return;
    }
    // 16: the window and the start dialog.
    show();
    // Deferred with a zero delay so the dialog opens from the event loop after the window has been
    // shown.
    QTimer::singleShot(0, this, &TfrmMain::showStartDialog);
}

void TfrmMain::showStartDialog()
{
    QStringList recent = m_actions->RecentCaptions();
    // With no recent projects, the sample project is offered instead, so the list is never empty.
    if (recent.isEmpty())
        recent.append(PathToDocumentsPlaceholder(TRecentProjects::SampleProject()));
    // Creating a project is offered only when the new-blank-project command is wired in the
    // command table.
    const bool canCreate = CommandTable::Get(TCommandId::NewBlankProject).Wired;
    m_startDialog = new TfrmStart(recent, canCreate, this);
    // Deleted when closed. The QPointer m_startDialog then reads null, which is what StartDialog()
    // returns.
    m_startDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_startDialog, &QDialog::finished, this, &TfrmMain::startDialogFinished);
    // Opened non-blocking. The choice arrives through finished, handled in startDialogFinished.
    m_startDialog->open();
}

void TfrmMain::startDialogFinished(int result)
{
    // The dialog is read from sender() because the slot gets only the result code.
    auto* dialog = qobject_cast<TfrmStart*>(sender());
    if (dialog == nullptr || result != QDialog::Accepted)
        return; // Cancel: the window stays without a project
    switch (dialog->choice()) {
    case TfrmStart::CreateProject:
        m_session.NewProject(dialog->projectKind());
        break;
    case TfrmStart::OpenProject:
        OpenWithDialog();
        break;
    case TfrmStart::OpenRecent:
        // An empty recent entry leaves the window without a project, just as Cancel does.
        if (!dialog->recentEntry().isEmpty())
            OpenProjectFile(DocumentsPlaceholderToPath(dialog->recentEntry()));
        break;
    }
}

void TfrmMain::runCommandLineBuild()
{
    // Emitted before the switch is checked, so listeners also see invalid switches.
    emit CommandLineBuildRequested(m_buildSwitch);
    QTextStream err(stderr);
    const int outputs = BuildSwitchOutputs(m_buildSwitch);
    // Exit status 2 covers both a switch with no outputs and a missing project. The window stays
    // open, and the message on stderr says which case applied.
    if (outputs == 0 || !HasProject()) {
        // Nothing to build: the window stays open and says why.
        if (outputs == 0)
            err << "quorix: \"" << m_buildSwitch
                << "\" is not a build switch: \"/\" and up to three of h, w, d, p, s. Nothing was built.\n";
        else
            err << "quorix: no project to build: name a project file before the build switch.\n";
        m_exitStatus = 2;
        return;
    }
    Qrx.ViewCompiledFile = false;
    // Exit status is 0 only when buildOutputs reports success, otherwise 1.
    m_exitStatus = buildOutputs(outputs, true) ? 0 : 1;
    // The build output window is closed first and the main window one second later. closeEvent can
    // still refuse the close if ProjectClose fails.
    QTimer::singleShot(CommandLineCloseDelayMs, this, [this] {
        m_buildOutput->close();
        close();
    });
}

// ---- commands ---------------------------------------------------------------

void TfrmMain::dispatchWindow(int tag)
{
    switch (tag) {
    case CmdImportToc:
        ImportToc();
        break;
    case CmdExit:
        close();
        break;
    case CmdBrowseProjectFolder: {
        QString folder = Qrx.RootDir;
        // Strips trailing separators but keeps at least one character, so "/" stays "/" and
        // "/home/p//" becomes "/home/p".
        while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
            folder.chop(1);
        // Rejects an empty folder, a Windows drive path, or a path that is not an existing
        // directory, and shows the cleaned folder in the error.
        if (folder.isEmpty() || IsWindowsAbsolutePath(folder) || !QFileInfo(folder).isDir()) {
            m_prompts->ShowError(QStringLiteral("The project folder \"%1\" doesn't exist!").arg(folder));
            return;
        }
        openWithDesktop(folder);
        break;
    }
    case CmdProjectSettings:
    case CmdProjectSettingsAndIcons:
        // Both settings commands open the General page. No build targets are passed, and the
        // command does nothing without a project.
        if (HasProject())
            runSettings(TProjectSettingsModel::spGeneral, nullptr);
        break;
    case CmdHowToUse:
    case CmdHelpFile: {
        // The help lookup returns either a file to open or an error to show, decided by whether
        // Error is empty.
        const TProgramHelpPage help = ProgramHelpPage(HelpFolder);
        if (help.Error.isEmpty())
            openWithDesktop(help.File);
        else
            m_prompts->ShowError(help.Error);
        break;
    }
    case CmdEnvironmentOptions:
        ShowEnvironmentOptions(TfrmOptions::GeneralPage);
        break;
    case CmdAbout: {
        const QString product = ProductInfo::Name() + QLatin1Char(' ') + ProductInfo::Version();
        QMessageBox::about(this, tr("关于 ") + product, product);
        break;
    }
    default:
        break;
    }
}

void TfrmMain::LoadOptions()
{
    QString message;
    TOptionsFile file = OptionsStore.Open(&message);
    // An open error is shown, but the options are still read from whatever the store returned.
    if (!message.isEmpty()) {
        m_prompts->ShowError(message);
    } else if (!file.HasSection(QStringLiteral("ExternalEditor"))) {
        RebuildExternalEditors(file, TDesktopFolders::ForUser());
        QString error;
        if (!OptionsStore.Save(file, &error))
            m_prompts->ShowError(error);
    }
    const TEnvironmentOptions options = TEnvironmentOptions::Read(file);
    PreviewWithTemplate = options.PreviewWithTemplate;
    ExternalEditor = options.Editors;
    m_pages->ApplyOptions(options);
}

void TfrmMain::ShowEnvironmentOptions(int page)
{
    QString message;
    TOptionsFile file = OptionsStore.Open(&message);
    // An open error is shown, but the dialog still runs with the options that were read.
    if (!message.isEmpty())
        m_prompts->ShowError(message);
    TfrmOptions dialog(TEnvironmentOptions::Read(file), QFontDatabase::families(), this);
    TEditorToolBars& bars = m_pages->EditorToolBars();
    if (bars.DescribeEditor) {
        // Adapts the toolbar's editor lookup for the dialog. When the program doesn't exist, the
        // raw command line is shown instead of a description.
        dialog.DescribeEditor = [&bars](const QString& commandLine) {
            const TEditorToolBars::TEditorProgram program = bars.DescribeEditor(commandLine);
            return std::make_pair(program.Icon, program.Exists ? program.Description : commandLine);
        };
    }
    dialog.ShowPage(TfrmOptions::Page(page));
    // Cancel changes nothing: the file is neither written nor reloaded.
    if (ExecDialog(dialog) != QDialog::Accepted)
        return;
    // What this version does not know of stays in the file.
    dialog.Result().Write(file);
    QString error;
    if (!OptionsStore.Save(file, &error)) {
        m_prompts->ShowError(error);
        return;
    }
    // Reading back through LoadOptions applies the saved options to the page panel and the window
    // fields in one place.
    LoadOptions();
}

void TfrmMain::dispatchViewOutput(int tag)
{
    const std::optional<TOutputView> view = OutputView(Qrx, tag);
    // Tags that OutputView does not recognise are ignored.
    if (!view)
        return;
    if (IsWindowsAbsolutePath(view->TestedFile)) {
        m_prompts->ShowError(QStringLiteral("The output path \"%1\" names a Windows drive; choose a folder on this "
                                        "computer in the project settings.")
                             .arg(view->TestedFile));
        return;
    }
    if (!QFileInfo::exists(view->TestedFile)) {
        // A missing output offers to build it with the view's own build tag. Declining does
        // nothing.
        if (m_prompts->Confirm(OutputMissingQuestion(*view), IUserPrompts::Yes | IUserPrompts::No) == IUserPrompts::Yes)
            runBuild(view->BuildTag);
        return;
    }
    // The tested file only gates opening. The target may differ from it.
    openWithDesktop(view->Target);
}

void TfrmMain::runBuild(int tag)
{
    // Ignores tags outside the build range. It also needs a project and a page that was saved or
    // given up before the dialog opens.
    if (tag < CmdBuildAll || tag > CmdBuildSingleHtml || !HasProject() || !topicPageSaved())
        return;
    TfrmBuild dialog(Qrx, TBuildDialogModel::PageOfTag(tag), *m_prompts, this);
    // Settings opened from the build dialog receive its target fields, so edits there come back
    // into the dialog's values.
    dialog.OpenSettings = [this](int page, TBuildDialogValues& targets) { return runSettings(page, &targets); };
    if (ExecDialog(dialog) != QDialog::Accepted)
        return;
    // Accepted values are written into the project first. Only the output of the page active at OK
    // is built.
    TBuildDialogModel::StoreInProject(dialog.Values(), Qrx);
    buildOutputs(TBuildDialogModel::OutputOfPage(dialog.ActivePage()), false);
}

bool TfrmMain::runSettings(int page, TBuildDialogValues* targets)
{
    TfrmSettings dialog(Qrx, *m_prompts, this, &AppImages::TreeImage);
    dialog.ExecDialog = ExecDialog;
    // The topic picker is parented to the settings dialog and edits the address in place. It
    // returns false on cancel, leaving the address unchanged.
    dialog.PickTopic = [this, &dialog](QString& address, int mode) {
        TfrmSelectTopic picker(Qrx, *m_prompts, &dialog);
        picker.AddressField()->setText(address);
        picker.Initialize(mode);
        if (ExecDialog(picker) != QDialog::Accepted)
            return false;
        address = picker.AddressField()->text();
        return true;
    };
    dialog.SetPage(page);
    // Build targets are copied into the fields before the dialog runs and read back, trimmed, only
    // when it is accepted.
    if (targets != nullptr) {
        dialog.edtCompiledFile->setText(targets->CompiledFile);
        dialog.edtWebFolder->setText(targets->WebHelpOutputFolder);
        dialog.edtSingleFolder->setText(targets->SingleHtmlOutputFolder);
        dialog.edtSingleFile->setText(targets->SingleHtmlFilename);
        dialog.edtWordFile->setText(targets->WordFile);
        dialog.edtPdfFile->setText(targets->PDFfile);
    }
    if (ExecDialog(dialog) != QDialog::Accepted)
        return false;
    if (targets != nullptr) {
        targets->CompiledFile = dialog.edtCompiledFile->text().trimmed();
        targets->WebHelpOutputFolder = dialog.edtWebFolder->text().trimmed();
        targets->SingleHtmlOutputFolder = dialog.edtSingleFolder->text().trimmed();
        targets->SingleHtmlFilename = dialog.edtSingleFile->text().trimmed();
        targets->WordFile = dialog.edtWordFile->text().trimmed();
        targets->PDFfile = dialog.edtPdfFile->text().trimmed();
    }
    // The default icons may have changed: the tree shows them at once,
    // whichever command opened the dialog.
    if (dialog.Changed())
        Qrx.SetIcon();
    // Refreshes command and status states immediately after the dialog, without waiting for the
    // next timer tick.
    UpdateIdle();
    return true;
}

bool TfrmMain::topicPageSaved()
{
    // The topic bar is updated before the page is checked.
    m_topics->UpdateTopicBar();
    return m_pages->PageSavedOrGivenUp();
}

bool TfrmMain::buildOutputs(int outputs, bool commandLine)
{
    // The output window is cleared and brought forward for both interactive and command-line
    // builds.
    m_buildOutput->Clear();
    m_buildOutput->show();
    m_buildOutput->raise();
    // Unattended builds send errors to stderr and the output window. Interactive builds show a
    // modal error message instead.
    const auto error = [this, commandLine](const QString& message) {
        if (commandLine) {
            QTextStream(stderr) << "quorix: " << message << "\n";
            m_buildOutput->AppendOutputLine(message);
        } else {
            m_prompts->Message(IUserPrompts::Kind::Error, message, IUserPrompts::Ok);
        }
    };
    const auto log = [this, commandLine](const QString& line) {
        m_buildOutput->AppendOutputLine(line);
        // Unattended, the outputs that failed are named where scripts look.
        if (commandLine && line.startsWith(QLatin1String("Failed:")))
            QTextStream(stderr) << "quorix: " << line << "\n";
    };
    // The compiler line filter is a member, so it lasts across every build of the program's life.
    TBuildRunner runner(Qrx, m_compilerLines, log, error);
    runner.Compiler = Compiler;
    runner.DocumentBuilders = DocumentBuilders;
    // Compiler lines go straight into the hint label. UpdateIdle overwrites them only when its own
    // hint changes.
    runner.OnCompilerLine = [this](const QString& line) { m_hintPanel->setText(line); };
    runner.OnShowResult = [this](const QString& file) { openWithDesktop(file); };
    runner.OnReplaceLine = [this](const QString& line) { m_buildOutput->ReplaceLastLine(line); };
    // Returning true asks the runner to retry the delete. Unattended builds always abort.
    runner.OnRetryDelete = [this, commandLine](const QString& message) {
        if (commandLine) {
            QTextStream(stderr) << "quorix: " << message << "\n";
            return false; // nobody to answer: abort
        }
        return m_prompts->Message(IUserPrompts::Kind::Error, message, IUserPrompts::Abort | IUserPrompts::Retry)
            == IUserPrompts::Retry;
    };
    return runner.Run(outputs);
}

void TfrmMain::openWithDesktop(const QString& path)
{
    // Goes through the replaceable OpenUrl, so every open of a file, folder or help page passes
    // through the same hook.
    if (!OpenUrl(QUrl::fromLocalFile(path)))
        m_prompts->ShowError(QStringLiteral("Cannot open \"%1\".").arg(path));
}

// ---- states -----------------------------------------------------------------

void TfrmMain::updateCaption()
{
    // The caption includes the project file name only while a project is open.
    setWindowTitle(HasProject() ? ProductInfo::Caption(Qrx.ProjectFilename) : ProductInfo::Caption());
}

void TfrmMain::setProjectState(bool hasProject)
{
    m_topics->SetProjectState(hasProject);
    m_actions->SetProjectState(hasProject);
    // Every change of project state disables the views, whether a project was opened or closed.
    m_pages->SetViewsEnabled(false);
    updateCommandStates();
}

void TfrmMain::updateCommandStates()
{
    m_actions->UpdateCommandStates(HasProject(), Qrx.ProjectChanged);
    m_topics->UpdateTopicBar();
}

void TfrmMain::UpdateIdle()
{
    const QWidget* focus = QApplication::focusWidget();
    TIdleInputs in;
    in.HasProject = HasProject();
    in.ProjectChanged = Qrx.ProjectChanged;
    in.CurrentStatus = m_page.CurrentStatus;
    // The topic panel fills in its part of the inputs first. Editor focus then overrides FocusIn
    // when the editor has focus.
    m_topics->FillIdleInputs(in, focus);
    if (m_pages->EditorHasFocus(focus))
        in.FocusIn = TIdleInputs::Focus::Editor;
    in.EditorReady = m_pages->EditorReady();
    const TIdleOutcome out = IdleOutcome(in);

    SaveToolAction()->setEnabled(out.SaveEnabled);
    // Writes the hint only when it differs from the last idle hint and the outcome doesn't ask to
    // keep it. For example, if the hint stays "A" across ticks, a compiler line written in between
    // stays visible.
    if (!out.KeepHint && m_idleHint != out.Hint) {
        m_idleHint = out.Hint;
        m_hintPanel->setText(out.Hint);
    }
    m_topics->ApplyIdleOutcome(out);
    m_pages->SetTopicFieldsEnabled(out.TopicFieldsEnabled);
    m_pages->UpdateIdle();
}

// ---- events -----------------------------------------------------------------

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // The session may refuse the close, for example when closing the project is cancelled. The
    // event is then ignored and the window state is not saved.
    if (!ProjectClose()) {
        event->ignore();
        return;
    }
    saveWindowState();
    // The idle timer stops only after the close is accepted, so no UpdateIdle runs during
    // teardown.
    m_idleTimer.stop();
    event->accept();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the ShortcutOverride from reaching the focused control, so it cannot
    // claim the key and the window's shortcut fires instead.
    if (event->type() == QEvent::ShortcutOverride && isWindowKey(static_cast<QKeyEvent*>(event))) {
        // No control of this window claims these keys for itself (a text
        // field's own undo, the browser's): the window's commands take them.
        const auto* widget = qobject_cast<const QWidget*>(watched);
        // Only controls inside this window are affected. Keys in other top-level windows and
        // dialogs behave normally.
        if (widget != nullptr && widget->window() == this)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
