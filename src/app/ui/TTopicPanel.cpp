/*
 * Builds and drives the topic side of the main window: a topic bar with an icon picker, title and
 * URL fields and three link buttons, above a tab holding a vertical tree tool bar and the topic
 * tree, which a grey panel replaces while no project is open. Typing in the bar writes straight
 * into the selected TopicNode of the project's tree and sets ProjectChanged. Selection changes and
 * drops in the tree call UpdateTopicBar, which takes a TTopicBarState from TopicBarFor and enables
 * the shared actions from it, each gated by m_hasProject, so SetProjectState governs what it can
 * enable. Commands arrive by tag through DispatchTree, DispatchAddTopic and DispatchTopicBar and
 * are handed to command helpers, with questions and refusals shown through IUserPrompts. At idle,
 * FillIdleInputs reports the panel's state and ApplyIdleOutcome applies the result.
 */
#include "TTopicPanel.h"

#include "AppImages.h"
#include "IUserPrompts.h"
#include "IdleRules.h"
#include "ProgramFolder.h"
#include "TAddTopic.h"
#include "TMainActions.h"
#include "TPageState.h"
#include "TQrx.h"
#include "TTopicTreeView.h"
#include "TfrmAddTopic.h"
#include "TfrmApplyTemplate.h"
#include "TopicBarCommands.h"
#include "TopicBarLayout.h"
#include "TopicTreeCommands.h"
#include "TreeMenuRules.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString DeleteQuestion = QStringLiteral("Are you sure to delete the selections?");
// Marked with QT_TRANSLATE_NOOP so it is translated later, where tr(PageFilter) is called for the
// file chooser.
const char* const PageFilter = QT_TRANSLATE_NOOP("TTopicPanel", "HTML 文件 (*.html, *.htm)|*.html;*.htm");

// A panel filled with mid grey; autoFillBackground is needed, or the Window colour set in the
// palette would not be painted.
QWidget* greyPanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    panel->setPalette(palette);
    return panel;
}

} // namespace

void TTopicPanel::createTopicBar()
{
    using Id = TCommandId;
    m_topicBar = new QToolBar(tr("主题"), this);
    m_topicBar->setObjectName(QStringLiteral("topicBar"));
    m_topicBar->setMovable(false);
    m_topicBar->setIconSize(QSize(16, 16));

    // 12: "Auto" and the icons 1-42 (images 0-41).
    m_iconPicker = new QComboBox(this);
    m_iconPicker->setToolTip(tr("图标"));
    m_iconPicker->addItem(QStringLiteral("Auto"));
    // Picker index equals the icon number, with index 0 for "Auto": index 5 shows the text "5"
    // with image 4, and that index is what chooseIcon passes on.
    for (int icon = 1; icon <= 42; ++icon)
        m_iconPicker->addItem(AppImages::TreeImage(icon - 1), QString::number(icon));
    // Every number whole beside its picture, in the field and in its list:
    // a plain item delegate measures the entries as it draws them, and the
    // list is as wide as they need, with room for a scroll bar where the
    // screen is too short for all of them.
    m_iconPicker->setItemDelegate(new QStyledItemDelegate(m_iconPicker));
    m_iconPicker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_iconPicker->setMaxVisibleItems(m_iconPicker->count());
    QAbstractItemView* iconList = m_iconPicker->view();
    // The list is at least as wide as its widest entry plus the frame on both sides plus one
    // scroll bar width, so the entries are not clipped when the scroll bar appears.
    iconList->setMinimumWidth(iconList->sizeHintForColumn(0) + 2 * iconList->frameWidth()
                              + iconList->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_titleLabel = new QLabel(tr("标题:"), this);
    m_titleField = new QLineEdit(this);
    m_urlLabel = new QLabel(tr("网址:"), this);
    m_urlField = new QLineEdit(this);
    m_topicBar->addWidget(m_iconPicker);
    m_topicBar->addWidget(m_titleLabel);
    m_topicBar->addWidget(m_titleField);
    m_topicBar->addWidget(m_urlLabel);
    m_topicBar->addWidget(m_urlField);
    // The buttons carry the shared actions, so enabling or disabling those actions elsewhere
    // enables or disables these buttons.
    for (Id id : {Id::LinkBlankPage, Id::LinkExistingPage, Id::NoLink}) {
        QToolButton* button = TMainActions::ToolButton(m_actions.Action(id), false, this);
        m_linkButtons.append(button);
        m_topicBar->addWidget(button);
    }
    // eventFilter uses these: a resize of the bar recomputes the field widths, leaving the URL
    // field signals a link change, and a drop on the title field sets the title.
    m_topicBar->installEventFilter(this);
    m_urlField->installEventFilter(this);
    m_titleField->installEventFilter(this);

    // Choices of the author only, not the picker following the selection.
    connect(m_iconPicker, &QComboBox::activated, this, &TTopicPanel::chooseIcon);
    // textEdited fires only for the user's typing, not for setText, so UpdateTopicBar filling the
    // fields never writes back into the tree.
    connect(m_titleField, &QLineEdit::textEdited, this, [this](const QString& text) {
        TopicNode* topic = FocusedTopic();
        if (topic != nullptr && text != topic->text()) {
            m_project.Tree().setText(topic, text);
            m_project.ProjectChanged = true;
        }
    });
    connect(m_urlField, &QLineEdit::textEdited, this, [this](const QString& text) {
        TopicNode* topic = FocusedTopic();
        if (topic == nullptr || text == topic->entry().Url)
            return;
        // Typing one of the placeholders that urlFieldText shows sets the status instead of a URL:
        // typing "(no-link)" sets StatusNoLink and clears Url.
        if (text == QLatin1String("(unsaved)") || text == QLatin1String("(no-link)")) {
            topic->entry().Status = text == QLatin1String("(unsaved)") ? StatusUnsaved : StatusNoLink;
            topic->entry().Url.clear();
        } else {
            topic->entry().Status = StatusLinked;
            topic->entry().Url = text;
        }
        m_project.ProjectChanged = true;
    });
}

void TTopicPanel::layoutTopicBar()
{
    // The first button's width stands for each link button; with no buttons it counts as 0.
    const int linkButton = m_linkButtons.isEmpty() ? 0 : m_linkButtons.front()->sizeHint().width();
    const int labels = m_titleLabel->sizeHint().width() + m_urlLabel->sizeHint().width();
    // Worked example: a layout spacing of 6 and a left margin of 4 give 2*6*7 + 2*4 = 92 pixels
    // taken off the bar's width before TopicFieldWidths shares it out.
    const int spacing = 2 * m_topicBar->layout()->spacing() * 7 + 2 * m_topicBar->layout()->contentsMargins().left();
    const TTopicFieldWidths widths =
        TopicFieldWidths(m_topicBar->contentsRect().width() - spacing, linkButton, labels, m_iconPicker->sizeHint().width());
    // Fixed widths keep the fields at the shares computed from the bar's current width until the
    // next resize.
    m_titleField->setFixedWidth(widths.Title);
    m_urlField->setFixedWidth(widths.Url);
}

TTopicPanel::TTopicPanel(TQrx& project, TMainActions& actions, IUserPrompts& prompts, TPageState& pageState,
                         const std::function<int(QDialog&)>& execDialog, QWidget* parent)
    : QWidget(parent)
    , m_project(project)
    , m_actions(actions)
    , m_prompts(prompts)
    , m_page(pageState)
    , m_execDialog(execDialog)
{
    using Id = TCommandId;
    createTopicBar();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* tabs = new QTabWidget(this);
    outer->addWidget(tabs);
    auto* page = new QWidget(tabs);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    m_treeBar = new QToolBar(page);
    m_treeBar->setOrientation(Qt::Vertical);
    m_treeBar->setIconSize(QSize(16, 16));
    for (Id id : {Id::ExpandAll, Id::CollapseAll, Id::AddTopic, Id::DeleteSelection, Id::MoveUp, Id::MoveDown,
                  Id::MoveLeft, Id::MoveRight, Id::MoveRightAddHeading})
        m_treeBar->addAction(m_actions.Action(id));
    layout->addWidget(m_treeBar);

    m_treeStack = new QStackedWidget(page);
    // Stack page 0 is the tree and page 1 the grey panel; SetProjectState switches between them by
    // these indexes.
    m_tree = new TTopicTreeView(m_project, m_treeStack);
    m_treeStack->addWidget(m_tree);
    createTreePopup();
    connect(m_tree, &TTopicTreeView::popupRequested, this, &TTopicPanel::showTreePopup);
    connect(m_tree, &TTopicTreeView::titleEdited, this, &TTopicPanel::titleEditedInTree);
    connect(m_tree, &TTopicTreeView::dragModeChanged, this, &TTopicPanel::hintChanged);
    // A drop onto another root changes the kind, and with it the icon picker.
    connect(m_tree, &TTopicTreeView::dropped, this, &TTopicPanel::UpdateTopicBar);
    m_treeStack->addWidget(greyPanel(m_treeStack));
    layout->addWidget(m_treeStack, 1);

    tabs->addTab(page, tr("文件列表"));
    // Any change of selection in the project's tree refreshes the bar's fields and buttons.
    connect(&m_project.Tree(), &TopicTree::selectionChanged, this, &TTopicPanel::UpdateTopicBar);
}

namespace {

// Why a topic cannot be the default topic or a template in use; empty when it can.
QString unlinkedTopicRefusal(const TopicNode& topic)
{
    // Unsaved is checked before no-link; every other status, linked included, gives no refusal.
    if (topic.entry().Status == StatusUnsaved)
        return QStringLiteral("Cannot set an unsaved topic as default.");
    if (topic.entry().Status == StatusNoLink)
        return QStringLiteral("Cannot set a no-link topic as default.");
    return {};
}

// What the URL field shows for a topic.
QString urlFieldText(const TopicNode& topic)
{
    // Statuses other than these two show the stored Url as it is, which may be empty.
    switch (topic.entry().Status) {
    case StatusUnsaved:
        return QStringLiteral("(unsaved)");
    case StatusNoLink:
        return QStringLiteral("(no-link)");
    default:
        return topic.entry().Url;
    }
}

} // namespace

TopicNode* TTopicPanel::FocusedTopic() const
{
    // A selected root counts as no topic, so bar edits and topic-bar commands are ignored while a
    // root is selected.
    TopicNode* node = m_project.Tree().selected();
    return node != nullptr && !node->isRoot() ? node : nullptr;
}

void TTopicPanel::createTreePopup()
{
    using Id = TCommandId;
    m_treePopup = new QMenu(this);
    for (Id id : {Id::AddBefore, Id::AddAfter, Id::AddChild, Id::AddEnd, Id::AddToToc, Id::AddPage, Id::AddTemplate})
        m_treePopup->addAction(m_actions.Action(id));
    m_treePopup->addSeparator();
    m_treePopup->addAction(m_actions.Action(Id::DeleteTopic));
    m_treePopup->addAction(m_actions.Action(Id::RenameTopic));
    m_treePopup->addSeparator();
    m_treePopup->addAction(m_actions.Action(Id::CollapseBelow));
    m_treePopup->addAction(m_actions.Action(Id::ExpandBelow));
    QMenu* sort = m_treePopup->addMenu(tr("排序"));
    sort->addAction(m_actions.Action(Id::SortAllLevels));
    sort->addAction(m_actions.Action(Id::SortOneLevel));
    m_treePopup->addSeparator();
    for (Id id : {Id::SetDefaultTopic, Id::UseThisTemplate, Id::UseNoTemplate})
        m_treePopup->addAction(m_actions.Action(id));
}

void TTopicPanel::showTreePopup(const QPoint& globalPos)
{
    using Id = TCommandId;
    // These are the shared action objects from m_actions, so the visibility and enabling set here
    // stay on them after the menu closes, until the next popup sets them again.
    const TTreePopupState state = TreePopupFor(m_project.Tree().selected());
    for (Id id : {Id::AddBefore, Id::AddAfter, Id::AddChild, Id::AddEnd})
        m_actions.Action(id)->setVisible(state.AddAround);
    m_actions.Action(Id::AddToToc)->setVisible(state.AddToToc);
    m_actions.Action(Id::AddPage)->setVisible(state.AddPage);
    m_actions.Action(Id::AddTemplate)->setVisible(state.AddTemplate);
    m_actions.Action(Id::DeleteTopic)->setEnabled(state.DeleteEnabled);
    m_actions.Action(Id::RenameTopic)->setEnabled(state.RenameEnabled);
    m_actions.Action(Id::SetDefaultTopic)->setVisible(state.SetDefaultTopic);
    m_actions.Action(Id::UseThisTemplate)->setVisible(state.UseThisTemplate);
    m_actions.Action(Id::UseNoTemplate)->setVisible(state.UseNoTemplate);
    m_treePopup->popup(globalPos);
}

void TTopicPanel::DispatchTree(int tag)
{
    using namespace TopicTreeCommands;
    TopicTree& tree = m_project.Tree();
    TopicNode* focused = tree.selected();
    switch (tag) {
    case CmdExpandAll:
        expandOrCollapseAll(true);
        break;
    case CmdCollapseAll:
        expandOrCollapseAll(false);
        break;
    case CmdDeleteSelection:
        // Deletion needs a non-empty MoveSet and a yes to the question; otherwise nothing is asked
        // or deleted.
        if (!MoveSet(tree).isEmpty()
            && m_prompts.AskYes(IUserPrompts::Kind::Information, DeleteQuestion))
            DeleteSelection(m_project);
        break;
    case CmdMoveUp:
        // Each move is followed by revealSelection so the moved topics stay in view.
        MoveUp(m_project);
        m_tree->revealSelection();
        break;
    case CmdMoveDown:
        MoveDown(m_project);
        m_tree->revealSelection();
        break;
    case CmdMoveLeft:
        MoveLeft(m_project);
        m_tree->revealSelection();
        break;
    case CmdMoveRight:
        MoveRight(m_project);
        m_tree->revealSelection();
        break;
    case CmdMoveRightAddHeading:
        MoveRightAndAddHeading(m_project);
        m_tree->revealSelection();
        break;
    case CmdRenameTopic:
        m_tree->editTitle(focused);
        break;
    case CmdCollapseBelow:
    case CmdExpandBelow:
        SetExpandedBelow(tree, focused, tag == CmdExpandBelow);
        break;
    case CmdSortAllLevels:
    case CmdSortOneLevel:
        SortChildren(m_project, focused, tag == CmdSortAllLevels);
        break;
    case CmdSetDefaultTopic:
        // Nothing happens for a root or no selection; a non-empty text returned by SetDefaultTopic
        // is shown as the reason for refusing.
        if (focused != nullptr && !focused->isRoot()) {
            const QString refusal = SetDefaultTopic(m_project, focused);
            if (!refusal.isEmpty())
                m_prompts.Message(IUserPrompts::Kind::Information, refusal, IUserPrompts::Ok);
        }
        break;
    case CmdUseThisTemplate:
        if (focused != nullptr && !focused->isRoot()) {
            // Unsaved and no-link topics are refused before the template dialog opens.
            const QString refusal = unlinkedTopicRefusal(*focused);
            if (!refusal.isEmpty()) {
                m_prompts.Message(IUserPrompts::Kind::Information, refusal, IUserPrompts::Ok);
                break;
            }
            TfrmApplyTemplate dialog(m_project, *focused, this);
            m_execDialog(dialog);
        }
        break;
    case CmdUseNoTemplate:
        UseNoTemplate(m_project);
        break;
    default:
        break;
    }
    // The tree is repainted after every tag, unknown tags included.
    m_tree->viewport()->update();
}

void TTopicPanel::expandOrCollapseAll(bool expanded)
{
    TopicTree& tree = m_project.Tree();
    const QList<TopicNode*> selection = tree.selection();
    // Painting is switched off for the whole expand or collapse and back on afterwards, so the
    // view is repainted once at the end instead of for each node.
    m_tree->setUpdatesEnabled(false);
    TopicTreeCommands::SetAllExpanded(tree, expanded);
    m_tree->setUpdatesEnabled(true);
    // With nothing selected there is nothing to scroll to or restore.
    if (selection.isEmpty())
        return;
    if (expanded)
        m_tree->scrollTo(tree.indexOf(selection.front()));
    else
        tree.setSelection(selection); // the focused node stays focused
}

void TTopicPanel::DispatchAddTopic(int tag)
{
    TopicNode* focused = m_project.Tree().selected();
    // The same program data folder goes to the dialog and to Apply, so both see the same catalogue
    // source.
    const QString programFolder = ProgramDataFolder();
    TfrmAddTopic dialog(tag, focused, programFolder, this);
    if (m_execDialog(dialog) != QDialog::Accepted)
        return;
    const TAddTopic::TResult result = dialog.choices().Apply(m_project, focused, dialog.catalogue(), programFolder, m_prompts);
    // When the added topics need a title, inline editing starts on the first topic added.
    if (result.EditTitle)
        m_tree->editTitle(result.Added.front());
}

void TTopicPanel::DispatchTopicBar(int tag)
{
    TopicNode* topic = FocusedTopic();
    if (topic == nullptr)
        return;
    using Kind = IUserPrompts::Kind;
    // Builds a yes/no question callback with the given prompt kind: linking an existing page asks
    // as a warning, the other two ask as information.
    const auto askYes = [this](Kind kind) {
        return [this, kind](const QString& question) { return m_prompts.AskYes(kind, question); };
    };
    switch (tag) {
    case CmdLinkBlankPage:
        if (LinkToBlankPage(m_project, *topic, askYes(Kind::Information)))
            m_page.CurrentStatus = StatusUnsaved;
        break;
    case CmdNoLink:
        if (MakeNoLink(m_project, *topic, askYes(Kind::Information)))
            m_page.CurrentStatus = StatusNoLink;
        break;
    case CmdLinkExistingPage: {
        // value(0) gives an empty string when no file comes back; LinkToExistingPage receives it
        // either way.
        const QString file = m_prompts.ChooseFiles(tr("打开"), tr(PageFilter), m_project.RootDir, false).value(0);
        if (LinkToExistingPage(m_project, *topic, file, askYes(Kind::Warning)))
            m_page.CurrentStatus = StatusLinked;
        break;
    }
    default:
        // Unknown tags return here without refreshing the field; the three known ones always
        // refresh the URL field and emit topicLinkChanged, even when the link helper returned
        // false.
        return;
    }
    m_urlField->setText(urlFieldText(*topic));
    emit topicLinkChanged();
}

void TTopicPanel::chooseIcon(int icon)
{
    // Activations while the tree has focus, and an index of -1, are ignored.
    if (m_tree->hasFocus() || icon < 0)
        return;
    SetSelectedIcons(m_project, icon);
}

void TTopicPanel::titleEditedInTree(TopicNode* node)
{
    // The field mirrors a new title only for the selected node, but the project is marked changed
    // for any node renamed in the tree.
    if (node == m_project.Tree().selected())
        m_titleField->setText(node->text());
    m_project.ProjectChanged = true;
}

void TTopicPanel::setTopicLabelsGrey(bool grey)
{
    // Disabled, they are drawn grey in whatever text role the tool bar
    // gives them; a colour of their own would not be the one painted.
    m_titleLabel->setEnabled(!grey);
    m_urlLabel->setEnabled(!grey);
}

bool TTopicPanel::TopicLabelsGrey() const
{
    // The labels count as grey when either one is disabled.
    return !m_titleLabel->isEnabled() || !m_urlLabel->isEnabled();
}

void TTopicPanel::UpdateTopicBar()
{
    using Id = TCommandId;
    // Every enabling taken from the state is combined with m_hasProject, so with no project the
    // buttons, fields and picker stay disabled whatever the state says.
    const TTopicBarState state = TopicBarFor(m_project.Tree());
    const bool project = m_hasProject;
    for (Id id : {Id::DeleteSelection, Id::MoveUp, Id::MoveDown, Id::MoveLeft, Id::MoveRight, Id::MoveRightAddHeading})
        m_actions.Action(id)->setEnabled(project && state.TreeButtonsEnabled);
    if (state.ClearFields) {
        m_titleField->clear();
        m_urlField->clear();
    }
    // Fields are cleared first, then filled, so a state with both flags set ends with the focused
    // topic's values.
    if (const TopicNode* topic = FocusedTopic(); state.FillFields && topic != nullptr) {
        m_titleField->setText(topic->text());
        m_urlField->setText(urlFieldText(*topic));
    }
    setTopicLabelsGrey(!(project && state.LabelsNormal));
    m_titleField->setEnabled(project && state.FieldsEnabled);
    m_urlField->setEnabled(project && state.FieldsEnabled);
    for (Id id : {Id::LinkBlankPage, Id::LinkExistingPage, Id::NoLink})
        m_actions.Action(id)->setEnabled(project && state.LinkButtonsEnabled);
    m_iconPicker->setEnabled(project && state.IconPickerEnabled);
    // The picker's index is set even while it is disabled, so it still shows the selection's icon.
    m_iconPicker->setCurrentIndex(state.IconPickerIndex);
    for (Id id : {Id::PreviousTopic, Id::NextTopic})
        m_actions.Action(id)->setEnabled(project && CommandTable::Get(id).Wired && state.PreviousNextEnabled);
    // The views are not disabled here; the signal asks the page side to disable them.
    if (state.DisableViews)
        emit viewsDisableRequested();
}


void TTopicPanel::SetProjectState(bool hasProject)
{
    m_hasProject = hasProject;
    m_topicBar->setEnabled(hasProject);
    m_treeBar->setEnabled(hasProject);
    m_tree->setEnabled(hasProject);
    m_treeStack->setCurrentIndex(hasProject ? 0 : 1);
}

void TTopicPanel::ClearTopicBar()
{
    // Index -1 leaves the picker showing no entry.
    m_iconPicker->setCurrentIndex(-1);
    m_titleField->clear();
    m_urlField->clear();
}

void TTopicPanel::FillIdleInputs(TIdleInputs& in, const QWidget* focus) const
{
    using Id = TCommandId;
    const auto wired = [](std::initializer_list<Id> ids) {
        return std::all_of(ids.begin(), ids.end(), [](Id id) { return CommandTable::Get(id).Wired; });
    };
    // Focus on the tree or on any of its children, such as an inline title editor, counts as tree
    // focus; otherwise FocusIn keeps whatever the caller set.
    if (focus != nullptr && (focus == m_tree || m_tree->isAncestorOf(focus)))
        in.FocusIn = TIdleInputs::Focus::Tree;
    in.Dragging = m_tree->isDragging();
    in.UrlFieldEnabled = m_urlField->isEnabled();
    in.UrlText = m_urlField->text();
    const TopicNode* node = m_project.Tree().selected();
    in.HasFocusedNode = node != nullptr;
    in.FocusedNodeIsRoot = node != nullptr && node->isRoot();
    in.LinkBlankWired = wired({Id::LinkBlankPage});
    in.NoLinkWired = wired({Id::NoLink});
    // The topic fields' wiring is taken from the SavePage command's entry.
    in.TopicFieldsWired = wired({Id::SavePage});
    in.TreeCommandsWired = wired({Id::DeleteSelection, Id::MoveUp, Id::MoveDown, Id::MoveLeft, Id::MoveRight,
                                  Id::MoveRightAddHeading});
}

void TTopicPanel::ApplyIdleOutcome(const TIdleOutcome& out)
{
    using Id = TCommandId;
    // Only the groups whose Set flag is on are changed; the others keep their current enabling.
    if (out.SetLinkButtons) {
        m_actions.Action(Id::LinkBlankPage)->setEnabled(out.LinkBlankEnabled);
        m_actions.Action(Id::NoLink)->setEnabled(out.NoLinkEnabled);
    }
    if (out.SetTreeCommands) {
        for (Id id : {Id::DeleteSelection, Id::MoveUp, Id::MoveDown, Id::MoveLeft, Id::MoveRight,
                      Id::MoveRightAddHeading})
            m_actions.Action(id)->setEnabled(out.TreeCommandsEnabled);
    }
}

bool TTopicPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_topicBar && event->type() == QEvent::Resize)
        layoutTopicBar();
    // Any focus-out from the URL field signals a possible link change, whether or not the text was
    // edited.
    if (watched == m_urlField && event->type() == QEvent::FocusOut)
        emit topicLinkChanged();
    if (watched == m_titleField && event->type() == QEvent::Drop) {
        // Text dragged from the page becomes the title, whole.
        const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
        TopicNode* topic = FocusedTopic();
        if (data->hasText() && topic != nullptr) {
            // simplified turns runs of whitespace and line breaks into single spaces and trims the
            // ends: "a\n  b " becomes "a b".
            const QString title = data->text().simplified();
            m_titleField->setText(title);
            if (title != topic->text()) {
                m_project.Tree().setText(topic, title);
                m_project.ProjectChanged = true;
            }
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            // Returning true consumes the drop so the line edit does not also insert the text;
            // drops without text, or with no focused topic, go to the normal handling.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
