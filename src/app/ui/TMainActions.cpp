/*
 * Builds the main window's actions, menu bar and file tool bar from the command table, and keeps
 * their enabled states in step with the project. Each action sends its command id to the
 * dispatcher. The menus share these QAction objects, while each tool bar button owns a forwarding
 * action with a short caption. The constructor builds actions before menus and menus before the
 * tool bar, because later steps look actions up by id and reuse the build and view menus.
 */
#include "TMainActions.h"

#include "AppImages.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Menu and tool bar captions in the language the program was started in.
QString caption(const char* text)
{
    return QCoreApplication::translate("TMainActions", text);
}

} // namespace

TMainActions::TMainActions(QMainWindow& window, const TCommandDispatcher& dispatcher)
    : QObject(&window)
    , m_window(window)
    , m_dispatcher(dispatcher)
{
    createActions();
    createMenus();
    createFileToolBar();
}

QAction* TMainActions::makeAction(TCommandId id, const QString& icon)
{
    // Caption, shortcut and tag come from the command table entry for the id. An empty icon name
    // or an empty shortcut leaves that part unset.
    const TCommand& command = CommandTable::Get(id);
    auto* action = new QAction(command.Caption, &m_window);
    if (!icon.isEmpty())
        action->setIcon(AppImages::ToolIcon(icon));
    if (!command.Shortcut.isEmpty())
        action->setShortcut(QKeySequence(command.Shortcut));
    // The tag property carries the command's tag, so a lookup by tag finds this action.
    action->setProperty("tag", command.Tag);
    action->setStatusTip(QString());
    // The lambda captures the id by value, so each action dispatches its own command. Passing this
    // as the context ends the connection when this object is destroyed.
    connect(action, &QAction::triggered, this, [this, id] { m_dispatcher.Dispatch(id); });
    m_actions.insert(int(id), action);
    return action;
}

void TMainActions::createActions()
{
    using Id = TCommandId;
    // Each entry pairs a command with an optional tool icon name; nullptr means an action without
    // an icon. Only the commands listed here get an action.
    const struct {
        Id id;
        const char* icon;
    } actions[] = {
        {Id::NewBlankProject, "new"}, {Id::NewFromHtml, nullptr}, {Id::NewFromChm, nullptr},
        {Id::Open, "open"}, {Id::SaveProject, "save"}, {Id::SaveProjectAs, nullptr}, {Id::CloseProject, nullptr},
        {Id::ImportToc, nullptr}, {Id::Exit, nullptr},
        {Id::BuildProject, "build"}, {Id::BuildChm, "chm"}, {Id::BuildWebHelp, "webhelp"}, {Id::BuildWord, "doc"},
        {Id::BuildPdf, "pdf"}, {Id::BuildSingleHtml, "singlehtml"},
        {Id::ViewChm, nullptr}, {Id::ViewWebHelp, nullptr}, {Id::ViewWord, nullptr}, {Id::ViewPdf, nullptr},
        {Id::ViewSingleHtml, nullptr}, {Id::ViewChmFolder, nullptr}, {Id::ViewWebHelpFolder, nullptr},
        {Id::ViewWordFolder, nullptr}, {Id::ViewPdfFolder, nullptr}, {Id::ViewSingleHtmlFolder, nullptr},
        {Id::BrowseProjectFolder, "browse"}, {Id::ProjectSettings, nullptr}, {Id::ProjectSettingsTool, "settings"},
        {Id::EnvironmentOptions, nullptr}, {Id::HowToUse, nullptr}, {Id::HelpTool, "help"}, {Id::About, nullptr},
        {Id::ExpandAll, "expand-all"}, {Id::CollapseAll, "collapse-all"}, {Id::AddTopic, "add"},
        {Id::DeleteSelection, "delete"}, {Id::MoveUp, "move-up"}, {Id::MoveDown, "move-down"},
        {Id::MoveLeft, "move-left"}, {Id::MoveRight, "move-right"}, {Id::MoveRightAddHeading, "move-right-heading"},
        {Id::AddBefore, nullptr}, {Id::AddAfter, nullptr}, {Id::AddChild, nullptr}, {Id::AddEnd, nullptr},
        {Id::AddToToc, nullptr}, {Id::AddPage, nullptr}, {Id::AddTemplate, nullptr}, {Id::DeleteTopic, "delete"},
        {Id::RenameTopic, nullptr}, {Id::CollapseBelow, nullptr}, {Id::ExpandBelow, nullptr},
        {Id::SortAllLevels, nullptr}, {Id::SortOneLevel, nullptr}, {Id::SetDefaultTopic, nullptr},
        {Id::UseThisTemplate, nullptr}, {Id::UseNoTemplate, nullptr},
        {Id::LinkBlankPage, "link-blank"}, {Id::LinkExistingPage, "link-existing"}, {Id::NoLink, "no-link"},
        {Id::SavePage, "save-page"}, {Id::SaveSource, "save-page"}, {Id::ExternalEditor, "external-editor"},
        {Id::PreviousTopic, "previous-topic"}, {Id::NextTopic, "next-topic"},
        {Id::CheckDocument, nullptr}, {Id::CheckSelection, nullptr}, {Id::CheckFromCursor, nullptr},
        {Id::SpellingOptions, nullptr}, {Id::Undo, nullptr}, {Id::Redo, nullptr},
    };
    for (const auto& entry : actions)
        makeAction(entry.id, entry.icon ? QString::fromLatin1(entry.icon) : QString());
    // The history keys work from every control of the window, without a menu entry.
    m_window.addAction(Action(Id::Undo));
    m_window.addAction(Action(Id::Redo));
}

void TMainActions::createMenus()
{
    using Id = TCommandId;
    QMenu* file = m_window.menuBar()->addMenu(caption(QT_TRANSLATE_NOOP("TMainActions", "文件")));
    QMenu* newProject = file->addMenu(caption(QT_TRANSLATE_NOOP("TMainActions", "新建项目")));
    newProject->addAction(Action(Id::NewBlankProject));
    newProject->addAction(Action(Id::NewFromHtml));
    newProject->addAction(Action(Id::NewFromChm));
    file->addAction(Action(Id::Open));
    file->addAction(Action(Id::SaveProject));
    file->addAction(Action(Id::SaveProjectAs));
    file->addAction(Action(Id::CloseProject));
    file->addSeparator();
    file->addAction(Action(Id::ImportToc));
    file->addSeparator();
    // Left empty here; SetRecentProjects fills it.
    m_recentMenu = file->addMenu(caption(QT_TRANSLATE_NOOP("TMainActions", "最近的项目")));
    file->addSeparator();
    file->addAction(Action(Id::Exit));

    // The build and view menus are parented to the window, not to a menu, because the 编译 menu and
    // the tool bar buttons both show them.
    m_buildMenu = new QMenu(caption(QT_TRANSLATE_NOOP("TMainActions", "构建...")), &m_window);
    for (Id id : {Id::BuildChm, Id::BuildWebHelp, Id::BuildWord, Id::BuildPdf, Id::BuildSingleHtml})
        m_buildMenu->addAction(Action(id));
    m_viewMenu = new QMenu(caption(QT_TRANSLATE_NOOP("TMainActions", "视图")), &m_window);
    for (Id id : {Id::ViewChm, Id::ViewWebHelp, Id::ViewWord, Id::ViewPdf, Id::ViewSingleHtml})
        m_viewMenu->addAction(Action(id));
    m_viewMenu->addSeparator();
    for (Id id : {Id::ViewChmFolder, Id::ViewWebHelpFolder, Id::ViewWordFolder, Id::ViewPdfFolder,
                  Id::ViewSingleHtmlFolder})
        m_viewMenu->addAction(Action(id));

    // The build menu sits at position 1 of "编译", the view menu at position 3.
    QMenu* compile = m_window.menuBar()->addMenu(caption(QT_TRANSLATE_NOOP("TMainActions", "编译")));
    compile->addAction(Action(Id::BuildProject));
    compile->addMenu(m_buildMenu);
    compile->addSeparator();
    compile->addMenu(m_viewMenu);
    compile->addSeparator();
    // This is a second entry for browsing the project folder, with its own caption. Triggering it
    // triggers the shared action.
    QAction* browse = compile->addAction(caption(QT_TRANSLATE_NOOP("TMainActions", "浏览项目文件夹...")));
    browse->setProperty("tag", CmdBrowseProjectFolder);
    connect(browse, &QAction::triggered, Action(Id::BrowseProjectFolder), &QAction::trigger);
    // Both the entry and the shared action start enabled. From then on the entry copies each
    // change of the shared action's enabled state.
    connect(Action(Id::BrowseProjectFolder), &QAction::enabledChanged, browse, &QAction::setEnabled);

    QMenu* tools = m_window.menuBar()->addMenu(caption(QT_TRANSLATE_NOOP("TMainActions", "工具")));
    tools->addAction(Action(Id::BrowseProjectFolder));
    tools->addSeparator();
    tools->addAction(Action(Id::ProjectSettings));
    tools->addAction(Action(Id::EnvironmentOptions));

    QMenu* help = m_window.menuBar()->addMenu(caption(QT_TRANSLATE_NOOP("TMainActions", "帮助")));
    help->addAction(Action(Id::HowToUse));
    help->addSeparator();
    help->addAction(Action(Id::About));
}

// Makes a flat button that shows `action` directly, with or without its caption under the icon.
// Its tooltips stay up for 3000 ms.
QToolButton* TMainActions::ToolButton(QAction* action, bool captioned, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(captioned ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    button->setToolTipDuration(3000);
    return button;
}

void TMainActions::createFileToolBar()
{
    using Id = TCommandId;
    // The object name lets QMainWindow save and restore the tool bar's state. The bar cannot be
    // moved.
    m_fileBar = m_window.addToolBar(caption(QT_TRANSLATE_NOOP("TMainActions", "文件")));
    m_fileBar->setObjectName(QStringLiteral("fileBar"));
    m_fileBar->setMovable(false);
    m_fileBar->setIconSize(QSize(24, 24));
    m_openDropDown = new QMenu(&m_window);

    // Adds a flat, captioned button whose private action forwards each trigger to the shared
    // action for `id`. A non-null `dropDown` becomes the menu behind the button's arrow.
    auto add = [this](Id id, QMenu* dropDown = nullptr, const QString& caption = QString()) {
        const TCommand& command = CommandTable::Get(id);
        QAction* action = Action(id);
        auto* button = new QToolButton(&m_window);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setToolTipDuration(3000);
        // The tool button shows its own short caption; the menu keeps the long one.
        auto* buttonAction = new QAction(action->icon(), caption.isEmpty() ? command.ToolCaption : caption, button);
        buttonAction->setToolTip(command.Caption);
        buttonAction->setProperty("tag", command.Tag);
        // The enabled state is copied once here because enabledChanged reports only later changes.
        buttonAction->setEnabled(action->isEnabled());
        connect(buttonAction, &QAction::triggered, action, &QAction::trigger);
        // The save button ignores the shared Save action's state. UpdateCommandStates sets it to
        // hasProject && projectChanged instead.
        if (id == Id::SaveProject)
            m_saveToolAction = buttonAction; // the idle update enables it, by its own rule
        else
            connect(action, &QAction::enabledChanged, buttonAction, &QAction::setEnabled);
        button->setDefaultAction(buttonAction);
        if (dropDown != nullptr) {
            button->setMenu(dropDown);
            // MenuButtonPopup: a click on the button runs the command, and a click on its arrow
            // opens the menu.
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        m_fileBar->addWidget(button);
        return button;
    };
    add(Id::NewBlankProject);
    add(Id::Open, m_openDropDown);
    add(Id::SaveProject);
    m_fileBar->addSeparator();
    // Build's button opens the build menu from its arrow. Its tooltip names F9 in place of the
    // command caption.
    add(Id::BuildProject, m_buildMenu)
        ->defaultAction()
        ->setToolTip(caption(QT_TRANSLATE_NOOP("TMainActions", "构建帮助文件 (F9)")));
    add(Id::BuildChm);
    add(Id::BuildWebHelp);
    add(Id::BuildWord);
    add(Id::BuildPdf);
    add(Id::BuildSingleHtml);
    m_fileBar->addSeparator();
    // "视图" only opens its menu.
    auto* view = new QToolButton(&m_window);
    view->setText(caption(QT_TRANSLATE_NOOP("TMainActions", "视图")));
    view->setIcon(AppImages::ToolIcon(QStringLiteral("view")));
    view->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    view->setAutoRaise(true);
    view->setMenu(m_viewMenu);
    // InstantPopup opens the menu on any click. The button has no default action, so only
    // SetProjectState sets its enabled state.
    view->setPopupMode(QToolButton::InstantPopup);
    view->setObjectName(QStringLiteral("viewButton"));
    m_fileBar->addWidget(view);
    m_viewButton = view;
    add(Id::ProjectSettingsTool);
    add(Id::BrowseProjectFolder);
    add(Id::HelpTool);
}


// Replaces both lists. Each caption gets one entry in the recent menu and one in the open
// drop-down, and either entry calls `open` with that caption. An empty list leaves both menus
// empty.
void TMainActions::SetRecentProjects(const QStringList& captions, const std::function<void(const QString&)>& open)
{
    m_recentMenu->clear();
    m_openDropDown->clear();
    for (const QString& caption : captions) {
        for (QMenu* menu : {m_recentMenu, m_openDropDown}) {
            QAction* entry = menu->addAction(caption);
            // `open` and `caption` are copied into the lambda, so the entries keep working after
            // this call returns.
            connect(entry, &QAction::triggered, this, [open, caption] { open(caption); });
        }
    }
}

QStringList TMainActions::RecentCaptions() const
{
    QStringList captions;
    for (const QAction* entry : m_recentMenu->actions())
        captions.append(entry->text());
    return captions;
}

// Each command that has an action is enabled only when it is wired and, if it needs a project,
// when one is open. For example, an unwired command stays disabled even while a project is open.
void TMainActions::UpdateCommandStates(bool hasProject, bool projectChanged)
{
    for (const TCommand& command : CommandTable::All()) {
        if (QAction* action = Action(command.Id))
            action->setEnabled(command.Wired && (!command.NeedsProject || hasProject));
    }
    // This is set after the loop because the save button follows its own rule. With a project open
    // but unchanged, it can stay disabled while the shared Save action is enabled.
    m_saveToolAction->setEnabled(hasProject && projectChanged);
}

void TMainActions::SetProjectState(bool hasProject)
{
    // The whole build menu depends on BuildChm being wired, as well as on an open project.
    m_buildMenu->setEnabled(hasProject && CommandTable::Get(TCommandId::BuildChm).Wired);
    m_viewMenu->setEnabled(hasProject);
    m_viewButton->setEnabled(hasProject);
}
