/*
 * Shows the project's topic tree in a QTreeView and keeps the view and the TopicTree model in step
 * both ways for expansion and selection, with m_syncing stopping each side from echoing the
 * other's change back. Title edits go through the item delegate; m_editing remembers the node
 * being edited so that titleEdited fires only when its text really changed. The mouse handlers
 * replace Qt's own drag and drop: a press arms a possible drag, moving past the drag distance
 * starts it, and each dragTo records a target and a drop state that drop() hands to Drop. Two
 * timers expand a hovered branch and scroll near the edges, and endDrag is tied to model resets,
 * row removals and selection changes so no drag outlives the nodes it points at.
 */
#include "TTopicTreeView.h"

#include "TQrx.h"
#include "TTopicItemDelegate.h"
#include "TopicTree.h"
#include "TreeDrawingRules.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolTip>

using namespace TopicTreeCommands;

namespace {

// Pixels per nesting level; the same value reaches DropMarkerRect through indentation().
constexpr int Indentation = 19;

// The cursor of a drag of several topics: a stack of pages beside the arrow.
QCursor severalTopicsCursor()
{
    // A 32×32 transparent pixmap; the arrow's tip sits at (0,0), which is also the cursor's
    // hotspot below.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygon arrow({QPoint(0, 0), QPoint(0, 15), QPoint(4, 11), QPoint(7, 17), QPoint(9, 16), QPoint(6, 10),
                          QPoint(11, 10)});
    painter.setPen(Qt::white);
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // Three pages, each shifted 3 px right and down: top-left corners at (12,14), (15,17) and
    // (18,20).
    for (int page = 0; page < 3; ++page)
        painter.drawRect(QRect(12 + 3 * page, 14 + 3 * page, 10, 12));
    return QCursor(picture, 0, 0);
}

QCursor dragCursor(bool severalTopics)
{
    // Built once, on the first drag of several topics, when the application already exists, as a
    // QPixmap needs.
    static const QCursor several = severalTopicsCursor();
    return severalTopics ? several : QCursor(Qt::DragMoveCursor);
}

} // namespace

TTopicTreeView::TTopicTreeView(TQrx& project, QWidget* parent)
    : QTreeView(parent)
    , m_project(project)
    , m_tree(project.Tree())
    , m_delegate(new TTopicItemDelegate(project, this))
{
    setModel(&m_tree);
    setItemDelegate(m_delegate);
    setHeaderHidden(true);
    setIndentation(Indentation);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only the edit key opens an editor; double-clicks and typing do not.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setUniformRowHeights(true);
    header()->setStretchLastSection(true);
    setIconSize(QSize(16, 16));
    // Selected rows: blue on silver, also while the tree has no focus.
    QPalette colours = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, QColor(192, 192, 192));
        colours.setColor(group, QPalette::HighlightedText, QColor(0, 0, 255));
    }
    setPalette(colours);

    // Defaults for the hover-expand delay and the autoscroll step; SetDragTimings can replace
    // both.
    m_hoverTimer.setInterval(HoverExpandMs);
    m_scrollTimer.setInterval(AutoScrollMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &TTopicTreeView::hoverExpand);
    connect(&m_scrollTimer, &QTimer::timeout, this, &TTopicTreeView::autoScroll);

    // Connected before endDrag, so the view takes the model's new selection first and then drops
    // any drag.
    connect(&m_tree, &TopicTree::selectionChanged, this, &TTopicTreeView::takeSelectionFromModel);
    connect(&m_tree, &TopicTree::selectionChanged, this, &TTopicTreeView::endDrag);
    // Both signals come before the change, so the drop target and hover node are cleared while the
    // model can still find their rows.
    connect(&m_tree, &QAbstractItemModel::modelAboutToBeReset, this, &TTopicTreeView::endDrag);
    connect(&m_tree, &QAbstractItemModel::rowsAboutToBeRemoved, this, &TTopicTreeView::endDrag);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TTopicTreeView::giveSelectionToModel);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &TTopicTreeView::giveSelectionToModel);

    // A user's expand or collapse is written to the model, unless the view is only copying the
    // model's state.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (!m_syncing)
            m_tree.setExpanded(nodeAt(index), true);
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (!m_syncing)
            m_tree.setExpanded(nodeAt(index), false);
    });
    // Rows from..to share a parent, so siblingAtRow reaches each of them; m_syncing keeps the
    // expanded and collapsed handlers above from writing the change back.
    connect(&m_tree, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                if (!roles.contains(TopicTree::ExpandedRole) || m_syncing)
                    return;
                const QScopedValueRollback<bool> syncing(m_syncing, true);
                for (int row = from.row(); row <= to.row(); ++row) {
                    const QModelIndex index = from.siblingAtRow(row);
                    setExpanded(index, index.data(TopicTree::ExpandedRole).toBool());
                }
            });
    connect(&m_tree, &QAbstractItemModel::modelReset, this, [this] {
        takeExpansionFromModel(QModelIndex());
        takeSelectionFromModel();
    });
    // takeExpansionFromModel only visits nodes below the one it is given, so each inserted row
    // gets its own state first.
    connect(&m_tree, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        for (int row = first; row <= last; ++row) {
            const QModelIndex index = m_tree.index(row, 0, parent);
            {
                const QScopedValueRollback<bool> syncing(m_syncing, true);
                setExpanded(index, index.data(TopicTree::ExpandedRole).toBool());
            }
            takeExpansionFromModel(index);
        }
    });
    takeExpansionFromModel(QModelIndex());
    takeSelectionFromModel();
}

// Both values are in milliseconds.
void TTopicTreeView::SetDragTimings(int hoverExpandMs, int autoScrollMs)
{
    m_hoverTimer.setInterval(hoverExpandMs);
    m_scrollTimer.setInterval(autoScrollMs);
}

TopicNode* TTopicTreeView::nodeAt(const QModelIndex& index) const
{
    return m_tree.nodeAt(index);
}

// With uniform row heights row 0 stands for every row; when it has no height yet, the delegate's
// size hint is used.
int TTopicTreeView::rowHeight() const
{
    const QModelIndex first = m_tree.index(0, 0);
    const int height = visualRect(first).height();
    return height > 0 ? height : sizeHintForRow(0);
}

// The root cannot be renamed. Returns true only when an editor really opened for this node, which
// the edit override below records.
bool TTopicTreeView::editTitle(TopicNode* node)
{
    const QModelIndex index = m_tree.indexOf(node);
    if (node == nullptr || node->isRoot() || !index.isValid())
        return false;
    scrollTo(index);
    QTreeView::edit(index);
    return isEditing() && m_editing == node;
}

// QTreeView::edit(index) ends up here too, so every way of opening an editor records the node.
bool TTopicTreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool editing = QTreeView::edit(index, trigger, event);
    if (editing)
        m_editing = nodeAt(index);
    return editing;
}

// Committing unchanged text emits nothing; with no recorded node the commit still happens but no
// signal is sent.
void TTopicTreeView::commitData(QWidget* editor)
{
    TopicNode* node = m_editing;
    const QString before = node != nullptr ? node->text() : QString();
    QTreeView::commitData(editor);
    if (node != nullptr && node->text() != before)
        emit titleEdited(node);
}

// Cleared after closing, so a later commit is not credited to this node.
void TTopicTreeView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeView::closeEditor(editor, hint);
    m_editing = nullptr;
}

// ---- selection and expansion --------------------------------------------------

// A walk rather than a recursion: a project may nest topics thousands of
// levels deep.
void TTopicTreeView::takeExpansionFromModel(const QModelIndex& parent)
{
    // Leaves have no expansion to copy, so only nodes with children are taken.
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    const auto take = [this](const TopicNode* node) {
        if (node->hasChildren()) {
            const QModelIndex index = m_tree.indexOf(node);
            setExpanded(index, index.data(TopicTree::ExpandedRole).toBool());
        }
        return true;
    };
    if (!parent.isValid()) {
        m_tree.forEachNode(take);
        return;
    }
    const TopicNode* top = nodeAt(parent);
    if (top == nullptr)
        return;
    // The walk starts after top, so top's own state is left to the caller.
    for (const TopicNode* node = top->next(top); node != nullptr; node = node->next(top))
        take(node);
}

// Ignored while the view is pushing its own selection, which would otherwise bounce straight back.
void TTopicTreeView::takeSelectionFromModel()
{
    if (m_syncing)
        return;
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    QItemSelection selection;
    for (const TopicNode* node : m_tree.selection()) {
        const QModelIndex index = m_tree.indexOf(node);
        selection.select(index, index);
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (TopicNode* focused = m_tree.selected()) {
        const QModelIndex index = m_tree.indexOf(focused);
        // NoUpdate moves the focus row without touching the selection just set.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        scrollTo(index);
    }
}

// Example: rows A, B, C selected with B current gives [B, A, C]. The list is compared in order, so
// a new focus alone counts as a change.
void TTopicTreeView::giveSelectionToModel()
{
    if (m_syncing)
        return;
    bool taken = true;
    {
        const QScopedValueRollback<bool> syncing(m_syncing, true);
        // The focused node comes first: it is the one the topic fields show.
        QList<TopicNode*> nodes;
        const QModelIndex current = selectionModel()->currentIndex();
        if (current.isValid() && selectionModel()->isSelected(current))
            nodes.append(nodeAt(current));
        for (const QModelIndex& index : selectionModel()->selectedRows()) {
            TopicNode* node = nodeAt(index);
            if (node != nullptr && !nodes.contains(node))
                nodes.append(node);
        }
        if (nodes != m_tree.selection())
            taken = m_tree.setSelection(nodes);
    }
    // The model kept its selection (the author cancelled the page's
    // question): the view shows it again.
    if (!taken)
        takeSelectionFromModel();
}

// The anchor is kept while the focused node is still the end of the last range, so repeated
// shift-clicks extend from one start. Example: focus A, shift-click D selects A..D; shift-click B
// then selects A..B, not D..B.
void TTopicTreeView::selectRangeTo(TopicNode* clicked)
{
    TopicNode* focused = m_tree.selected();
    const QModelIndex focusedIndex = m_tree.indexOf(focused);
    if (!m_rangeStart.isValid() || !m_rangeEnd.isValid() || m_rangeEnd != focusedIndex)
        m_rangeStart = focusedIndex;
    QModelIndex start = m_rangeStart;
    const QModelIndex end = m_tree.indexOf(clicked);
    // No focused node to start from: the click selects just its node.
    if (!start.isValid()) {
        m_tree.select(clicked);
        return;
    }
    // A start inside a collapsed branch counts from the row that shows it.
    for (QModelIndex parent = start.parent(); parent.isValid(); parent = parent.parent())
        if (!isExpanded(parent))
            start = parent;
    // Rows are walked top to bottom with indexBelow, whichever way the range runs. Example: start
    // row 2, click row 5 gives [5, 2, 3, 4]; start row 5, click row 2 gives [2, 3, 4, 5].
    const bool downwards = visualRect(start).top() <= visualRect(end).top();
    // The clicked node heads the list, the place this view gives the focused node.
    QList<TopicNode*> range{clicked};
    for (QModelIndex row = downwards ? start : end;; row = indexBelow(row)) {
        if (!row.isValid())
            break;
        if (row != end)
            range.append(nodeAt(row));
        if (row == (downwards ? end : start))
            break;
    }
    m_tree.setSelection(range);
    m_rangeEnd = end;
}

// Opens every ancestor of each selected node except the topmost, the one with no parent, and
// scrolls to the first selected node.
void TTopicTreeView::revealSelection()
{
    const QList<TopicNode*> selection = m_tree.selection();
    for (TopicNode* node : selection)
        for (TopicNode* parent = node->parent(); parent != nullptr && parent->parent() != nullptr;
             parent = parent->parent())
            m_tree.setExpanded(parent, true);
    if (!selection.isEmpty())
        scrollTo(m_tree.indexOf(selection.front()));
}

// ---- mouse, keys, popup, hints ------------------------------------------------

void TTopicTreeView::mousePressEvent(QMouseEvent* event)
{
    endDrag(); // a click ends what a drag left behind
    resetPress();
    const QPoint position = event->position().toPoint();
    const QModelIndex index = indexAt(position);
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QTreeView::mousePressEvent(event);
        return;
    }
    // Only Ctrl and Shift matter here; other modifiers are ignored.
    const Qt::KeyboardModifiers keys = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    // A shift-click only counts on the item itself; clicks on the branch area to its left go to
    // Qt.
    if (keys == Qt::ShiftModifier && visualRect(index).contains(position)) {
        // The range starts at the focused node, wherever Qt's own anchor is.
        setFocus(Qt::MouseFocusReason);
        selectRangeTo(nodeAt(index));
        event->accept();
        return;
    }
    m_pressIndex = index;
    m_pressPosition = position;
    const bool plainClick = keys == Qt::NoModifier;
    // A plain press on one of several selected rows keeps them all; the release selects only that
    // row unless a drag starts first.
    if (plainClick && m_tree.selection().size() > 1 && selectionModel()->isSelected(index)) {
        // Keep the selection: this press may start dragging all of it.
        m_selectOnRelease = true;
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void TTopicTreeView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    if (m_dragging) {
        dragTo(position);
        return;
    }
    if (m_pressIndex.isValid() && event->buttons() == Qt::LeftButton) {
        // Manhattan distance; example: press at (10,10), pointer at (14,16) gives 4 + 6 = 10.
        if ((position - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
            beginDrag();
            dragTo(position);
        }
        return; // no rubber-band selection: the press may still become a drag
    }
    QTreeView::mouseMoveEvent(event);
}

void TTopicTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt saw the press, so its state is reset once the drop is done.
    if (event->button() == Qt::LeftButton && m_dragging) {
        dragTo(event->position().toPoint());
        drop();
        resetPress();
        setState(NoState);
        event->accept();
        return;
    }
    // ClearAndSelect makes the pressed row the whole selection, which giveSelectionToModel then
    // passes on.
    if (event->button() == Qt::LeftButton && m_selectOnRelease) {
        const QModelIndex index = m_pressIndex;
        resetPress();
        if (index.isValid())
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        event->accept();
        return;
    }
    resetPress();
    QTreeView::mouseReleaseEvent(event);
}

void TTopicTreeView::keyPressEvent(QKeyEvent* event)
{
    // Escape cancels the drag without dropping anything.
    if (m_dragging && event->key() == Qt::Key_Escape) {
        endDrag();
        resetPress();
        setState(NoState);
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TTopicTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // The menu key: the focused node's menu, below its row.
        if (const TopicNode* focused = m_tree.selected()) {
            const QRect row = visualRect(m_tree.indexOf(focused));
            // A focused row that is not on screen gives an invalid rectangle, and the menu opens
            // at the viewport's top-left corner.
            emit popupRequested(viewport()->mapToGlobal(row.isValid() ? row.bottomLeft() : QPoint()));
        }
        return;
    }
    // The node clicked becomes the focused node; a selection it belongs to stays.
    if (TopicNode* node = nodeAt(indexAt(event->pos()))) {
        QList<TopicNode*> selection = m_tree.selection();
        if (selection.contains(node)) {
            selection.removeOne(node);
            selection.prepend(node);
        } else {
            selection = {node};
        }
        m_tree.setSelection(selection);
    }
    // A right-click on empty space keeps the selection, so a menu still opens for the focused node
    // if there is one.
    if (m_tree.selected() != nullptr)
        emit popupRequested(event->globalPos());
}

bool TTopicTreeView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        // The hint depends on the row's two image numbers; returning true means Qt's own tooltips
        // are never shown.
        const QString hint = index.isValid() ? TemplateHint(index.data(TopicTree::StateImageRole).toInt(),
                                                            index.data(TopicTree::ImageRole).toInt())
                                             : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, viewport(), visualRect(index));
        return true;
    }
    return QTreeView::viewportEvent(event);
}

void TTopicTreeView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    if (m_marker.isEmpty())
        return;
    QPainter painter(viewport());
    // Painted after the rows so the marker lies on top of them.
    painter.fillRect(m_marker, QColor(255, 0, 0));
}

void TTopicTreeView::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    // The scroll moved the marker's pixels along with the rows (by whole
    // rows, not by dx, dy); all of it is painted again, the marker only where
    // it belongs.
    if (!m_marker.isEmpty())
        viewport()->update();
}

// ---- drag and drop --------------------------------------------------------------

void TTopicTreeView::resetPress()
{
    m_pressIndex = QPersistentModelIndex();
    m_selectOnRelease = false;
}

// A release after a drag must not narrow the selection to one row.
void TTopicTreeView::beginDrag()
{
    m_dragging = true;
    m_selectOnRelease = false;
    m_dragState = DropAsChild;
}

void TTopicTreeView::dragTo(const QPoint& position)
{
    // Kept so autoScroll can repeat the calculation after the rows move under a still pointer.
    m_cursor = position;
    const QModelIndex index = indexAt(position);
    TopicNode* node = nodeAt(index);
    // node is null when the pointer is below the last row.
    const bool accepted = CanDrop(m_tree, node);
    DragState state = DropAsChild;
    QRect row;
    if (node != nullptr) {
        row = visualRect(index);
        // The drop state comes from how far down the row the pointer is.
        state = DragStateAt(position.y() - row.top(), row.height(), node->isRoot());
        // The hover timer restarts only when a new node enters the as-child zone; staying on one
        // node lets it run out.
        if (state == DropAsChild && node != m_hoverNode) {
            m_hoverNode = node;
            m_hoverTimer.start();
        }
    }
    m_dragState = state;
    // Also sets m_target, the only thing drop() uses; an unaccepted position leaves it null, so
    // releasing there drops nothing.
    setDropMark(accepted ? node : nullptr, state == DropAsChild);
    setMarker(accepted ? DropMarkerRect(state, row, node->depth(), indentation(), horizontalOffset()) : QRect());
    viewport()->setCursor(accepted ? dragCursor(m_tree.selection().size() > 1) : QCursor(Qt::ForbiddenCursor));
    emit dragModeChanged(accepted ? DragModeName(state) : QString());

    // The timer keeps running while the pointer stays near an edge instead of restarting on every
    // move, so the steps keep their pace.
    m_scrollDirection = AutoScrollAt(position, viewport()->size());
    if (m_scrollDirection == TScrollDirection::None)
        m_scrollTimer.stop();
    else if (!m_scrollTimer.isActive())
        m_scrollTimer.start();
}

void TTopicTreeView::drop()
{
    m_hoverTimer.stop();
    // Read before endDrag, which resets both.
    TopicNode* target = m_target;
    const DragState state = m_dragState;
    endDrag();
    if (target == nullptr)
        return;
    Drop(m_project, target, state);
    revealSelection();
    emit dropped();
}

// Runs on every press and on many model signals, with or without a drag; the cursor and
// dragModeChanged are touched only when one was running.
void TTopicTreeView::endDrag()
{
    const bool wasDragging = m_dragging;
    m_dragging = false;
    m_hoverTimer.stop();
    m_scrollTimer.stop();
    m_scrollDirection = TScrollDirection::None;
    m_hoverNode = nullptr;
    m_dragState = DropAsChild;
    setMarker(QRect());
    setDropMark(nullptr, true);
    if (wasDragging) {
        viewport()->unsetCursor();
        emit dragModeChanged(QString());
    }
}

void TTopicTreeView::setMarker(const QRect& marker)
{
    if (marker == m_marker)
        return;
    // Each rectangle is widened by 1 px on every side before it is repainted.
    viewport()->update(m_marker.adjusted(-1, -1, 1, 1)); // the old marker goes first
    m_marker = marker;
    viewport()->update(m_marker.adjusted(-1, -1, 1, 1));
}

// The delegate draws the mark; the old target's row and the new one are repainted, and m_target
// mirrors the delegate's target.
void TTopicTreeView::setDropMark(TopicNode* target, bool asChild)
{
    const TDropMark& old = m_delegate->dropMark();
    if (old.Target == target && old.AsChild == asChild)
        return;
    if (old.Target != nullptr)
        update(m_tree.indexOf(old.Target));
    m_target = target;
    m_delegate->setDropMark({target, asChild});
    if (target != nullptr)
        update(m_tree.indexOf(target));
}

void TTopicTreeView::hoverExpand()
{
    // One expansion per hover; dragTo starts the timer again when another node is hovered.
    m_hoverTimer.stop();
    if (!m_dragging || m_hoverNode == nullptr || !m_hoverNode->hasChildren())
        return;
    const QModelIndex index = m_tree.indexOf(m_hoverNode);
    if (!isExpanded(index))
        expand(index);
}

void TTopicTreeView::autoScroll()
{
    if (!m_dragging) {
        m_scrollTimer.stop();
        return;
    }
    const bool vertical = m_scrollDirection == TScrollDirection::Up || m_scrollDirection == TScrollDirection::Down;
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    const int before = bar->value();
    const bool forward = m_scrollDirection == TScrollDirection::Down || m_scrollDirection == TScrollDirection::Right;
    if (forward && bar->value() < bar->maximum())
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (!forward && bar->value() > bar->minimum())
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // At the scroll bar's limit nothing moved and the marker stays.
    if (bar->value() == before)
        return;
    // Another row lies under the cursor now: the marker follows it.
    setMarker(QRect());
    dragTo(m_cursor);
}
