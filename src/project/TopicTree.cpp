/*
 * Presents the topic tree as a Qt item model. An invisible root owns three fixed roots, and topics
 * hang below them. Each structural edit wraps its change in the matching begin/end model calls
 * when notifying() holds, and keeps m_row, m_topicCount and the selection in step. BulkChange
 * brackets a batch of edits with one model reset and counts nesting. An index carries its
 * TopicNode pointer, so nodeAt and indexOf convert both ways. Large detached subtrees are freed on
 * the global thread pool.
 */
#include "TopicTree.h"

#include "TopicIcons.h"

#include <QThreadPool>

#include <algorithm>
#include <memory>

namespace {
// Indexed by root kind: kind k becomes row k of the invisible root.
const char* const RootTexts[TopicTree::RootCount] = {"Table of contents", "Pages out of TOC", "Templates"};

// From this many topics on, topics taken out of the tree are freed on a
// thread of the pool: closing or re-reading a project of 20,000 topics
// does not wait for 20,000 nodes and their texts to be freed.
constexpr int FreeInBackgroundCount = 2000;

// Takes ownership of detached nodes; `count` is the number of topics they hold in all, and it
// alone decides where freeing happens. Below the threshold, e.g. 150 topics, clear() destroys them
// before returning.
void freeTopics(std::vector<std::unique_ptr<TopicNode>>&& nodes, int count)
{
    // No pool once the program's statics are being destroyed.
    QThreadPool* pool = count >= FreeInBackgroundCount ? QThreadPool::globalInstance() : nullptr;
    if (pool == nullptr) {
        nodes.clear();
        return;
    }
    // The move-only vector is held through a shared_ptr so the task's lambda captures it by copy;
    // the nodes are destroyed when the task clears it on a pool thread.
    auto taken = std::make_shared<std::vector<std::unique_ptr<TopicNode>>>(std::move(nodes));
    pool->start([taken] { taken->clear(); });
}
} // namespace

TopicTree::TopicTree(QObject* parent)
    : QAbstractItemModel(parent)
{
    // Each root gets Kind -(kind + 1), so -1, -2, -3, and the invisible root as parent, which is
    // what isRoot() and rootKind() test.
    for (int kind = 0; kind < RootCount; ++kind) {
        auto root = std::make_unique<TopicNode>();
        root->m_text = QString::fromLatin1(RootTexts[kind]);
        root->m_image = root->m_selectedImage = RootImage;
        root->m_entry.Kind = -(kind + 1);
        root->m_parent = &m_invisibleRoot;
        root->m_row = kind;
        m_invisibleRoot.m_children.push_back(std::move(root));
    }
}

TopicTree::~TopicTree()
{
    // Each call is passed the whole tree's count, so in a big project every root's topics are
    // freed in the background; the roots themselves die with m_invisibleRoot.
    for (const auto& root : m_invisibleRoot.m_children)
        freeTopics(std::move(root->m_children), m_topicCount);
}

TopicNode* TopicTree::root(int kind) const
{
    if (kind < 0 || kind >= RootCount)
        return nullptr;
    return m_invisibleRoot.child(kind);
}

int TopicTree::rootKind(const TopicNode* node) const
{
    // Gives a root's row (0 to RootCount - 1), or -1 for a topic, null or the invisible root.
    return node != nullptr && node->m_parent == &m_invisibleRoot ? node->m_row : -1;
}

TopicNode* TopicTree::insertNode(TopicNode* parent, int row, const QString& text, const TLeftTreeData& entry)
{
    return insertNode(parent, row, QString(text), TLeftTreeData(entry));
}

TopicNode* TopicTree::insertNode(TopicNode* parent, int row, QString&& text, TLeftTreeData&& entry)
{
    // The invisible root holds only the three roots, so nothing can be added at top level.
    if (parent == nullptr || parent == &m_invisibleRoot)
        return nullptr;
    // An out-of-range row appends or prepends: with 3 children, row 7 becomes 3 and row -2 becomes
    // 0.
    row = std::clamp(row, 0, parent->childCount());
    if (notifying())
        beginInsertRows(indexOf(parent), row, row);
    auto node = std::make_unique<TopicNode>();
    node->m_text = std::move(text);
    node->m_entry = std::move(entry);
    node->m_parent = parent;
    TopicNode* result = node.get();
    parent->m_children.insert(parent->m_children.begin() + row, std::move(node));
    // Brings the m_row of the new node and of every later sibling in line with their positions.
    renumber(parent, row);
    ++m_topicCount;
    if (notifying())
        endInsertRows();
    return result;
}

TopicNode* TopicTree::appendNode(TopicNode* parent, const QString& text, const TLeftTreeData& entry)
{
    // A null parent gives row 0 here and is then rejected by insertNode.
    return insertNode(parent, parent ? parent->childCount() : 0, text, entry);
}

TopicNode* TopicTree::appendNode(TopicNode* parent, QString&& text, TLeftTreeData&& entry)
{
    return insertNode(parent, parent ? parent->childCount() : 0, std::move(text), std::move(entry));
}

bool TopicTree::removeNode(TopicNode* node)
{
    // Only topics can be removed; roots and the invisible root are refused.
    if (node == nullptr || node->m_parent == nullptr || node->isRoot())
        return false;
    TopicNode* parent = node->m_parent;
    const int row = node->m_row;
    // The selection is purged first, so it never holds a pointer to a node about to be freed.
    dropFromSelection(node);
    if (notifying())
        beginRemoveRows(indexOf(parent), row, row);
    // Counted while the subtree still exists; erase then destroys it on this thread, not on the
    // pool.
    m_topicCount -= countNodes(node);
    parent->m_children.erase(parent->m_children.begin() + row);
    renumber(parent, row);
    if (notifying())
        endRemoveRows();
    return true;
}

bool TopicTree::moveNode(TopicNode* node, TopicNode* newParent, int row)
{
    // Refuses to put a node inside itself or its own subtree, which would detach it from the tree.
    if (node == nullptr || newParent == nullptr || node->m_parent == nullptr || node->isRoot()
        || newParent == &m_invisibleRoot || newParent == node || node->isAncestorOf(newParent))
        return false;
    TopicNode* oldParent = node->m_parent;
    const int oldRow = node->m_row;
    // `row` is a position in newParent before the node is taken out, the same convention as
    // beginMoveRows.
    row = std::clamp(row, 0, newParent->childCount());
    // Within one parent, moving before itself or before its next sibling changes nothing, and
    // beginMoveRows would refuse it.
    if (oldParent == newParent && (row == oldRow || row == oldRow + 1))
        return true; // already there
    if (notifying() && !beginMoveRows(indexOf(oldParent), oldRow, oldRow, indexOf(newParent), row))
        return false;
    std::unique_ptr<TopicNode> owned = std::move(oldParent->m_children[size_t(oldRow)]);
    oldParent->m_children.erase(oldParent->m_children.begin() + oldRow);
    // Erasing the node shifted later rows down by one: moving A from row 0 to row 3 in A, B, C
    // inserts at 2, giving B, C, A.
    if (oldParent == newParent && row > oldRow)
        --row;
    owned->m_parent = newParent;
    newParent->m_children.insert(newParent->m_children.begin() + row, std::move(owned));
    // Each parent is renumbered from its first changed row; in one parent the lower of the two
    // rows covers both.
    renumber(oldParent, std::min(oldRow, oldParent->childCount()));
    renumber(newParent, oldParent == newParent ? std::min(row, oldRow) : row);
    if (notifying())
        endMoveRows();
    return true;
}

void TopicTree::removeChildren(TopicNode* node)
{
    if (node == nullptr || !node->hasChildren())
        return;
    for (const auto& child : node->m_children)
        dropFromSelection(child.get());
    if (notifying())
        beginRemoveRows(indexOf(node), 0, node->childCount() - 1);
    int count = 0;
    for (const auto& child : node->m_children)
        count += countNodes(child.get());
    m_topicCount -= count;
    // freeTopics may free the nodes on the pool; clear() then leaves the moved-from vector empty.
    freeTopics(std::move(node->m_children), count);
    node->m_children.clear();
    if (notifying())
        endRemoveRows();
}

void TopicTree::reorderChildren(TopicNode* parent, const std::vector<TopicNode*>& order)
{
    if (parent == nullptr || int(order.size()) != parent->childCount())
        return;
    // Accepts `order` only as a permutation of the children: each node must be a child of parent
    // and sit at a row not seen before.
    std::vector<bool> seen(order.size(), false);
    for (const TopicNode* node : order) {
        if (node == nullptr || node->m_parent != parent || seen[size_t(node->m_row)])
            return; // not a permutation of the children: leave them alone
        seen[size_t(node->m_row)] = true;
    }
    const QList<QPersistentModelIndex> parents{indexOf(parent)};
    if (notifying())
        emit layoutAboutToBeChanged(parents);
    // Read before the move: each index's internal pointer still names the same node afterwards,
    // and indexOf then yields its new row.
    const QModelIndexList before = notifying() ? persistentIndexList() : QModelIndexList();
    std::vector<std::unique_ptr<TopicNode>> reordered;
    reordered.reserve(order.size());
    for (TopicNode* node : order)
        reordered.push_back(std::move(parent->m_children[size_t(node->m_row)]));
    parent->m_children = std::move(reordered);
    renumber(parent, 0);
    if (notifying()) {
        for (const QModelIndex& index : before) {
            const TopicNode* node = nodeAt(index);
            if (node != nullptr && node->m_parent == parent)
                changePersistentIndex(index, indexOf(node));
        }
        emit layoutChanged(parents);
    }
}

void TopicTree::clearTopics()
{
    // Empties the three roots but keeps them.
    for (int kind = 0; kind < RootCount; ++kind)
        removeChildren(root(kind));
}

bool TopicTree::setText(TopicNode* node, const QString& text)
{
    // Root titles are fixed; an unchanged text returns true without a signal.
    if (node == nullptr || node->isRoot())
        return false;
    if (node->m_text != text) {
        node->m_text = text;
        emitNodeChanged(node, {Qt::DisplayRole, Qt::EditRole});
    }
    return true;
}

void TopicTree::setImage(TopicNode* node, int image)
{
    // Normal and selected images stay equal; nothing is signalled when both already match.
    if (node->m_image == image && node->m_selectedImage == image)
        return;
    node->m_image = node->m_selectedImage = image;
    emitNodeChanged(node, {ImageRole, SelectedImageRole});
}

void TopicTree::setStateImage(TopicNode* node, int stateImage)
{
    if (node->m_stateImage == stateImage)
        return;
    node->m_stateImage = stateImage;
    emitNodeChanged(node, {StateImageRole});
}

void TopicTree::setExpanded(TopicNode* node, bool expanded)
{
    if (node == nullptr)
        return;
    const bool changed = node->m_expanded != expanded;
    node->m_expanded = expanded;
    // When the image follows the expanded state, one dataChanged covers both images and the flag;
    // otherwise only the flag is reported, and only if it changed.
    const int image = ImageForExpandedState(node->m_image, expanded);
    if (image != node->m_image) {
        node->m_image = node->m_selectedImage = image;
        emitNodeChanged(node, {ImageRole, SelectedImageRole, ExpandedRole});
    } else if (changed) {
        emitNodeChanged(node, {ExpandedRole});
    }
}

bool TopicTree::setSelection(const QList<TopicNode*>& nodes)
{
    QList<TopicNode*> filtered;
    // Drops nulls, the invisible root and repeats, keeping first occurrences in their order.
    for (TopicNode* node : nodes)
        if (node != nullptr && node != &m_invisibleRoot && !filtered.contains(node))
            filtered.append(node);
    // An unchanged selection succeeds without asking selectionGuard or emitting.
    if (filtered == m_selection)
        return true;
    // When set, selectionGuard can veto the change; the selection then stays as it was and false
    // is returned.
    if (selectionGuard && !selectionGuard())
        return false;
    m_selection = filtered;
    emit selectionChanged();
    return true;
}

TopicTree::BulkChange::BulkChange(TopicTree& tree)
    : m_tree(tree)
{
    // Only the outermost BulkChange resets: two nested ones give one beginResetModel and one
    // endResetModel.
    if (m_tree.m_bulkDepth++ == 0)
        m_tree.beginResetModel();
}

TopicTree::BulkChange::~BulkChange()
{
    if (--m_tree.m_bulkDepth == 0)
        m_tree.endResetModel();
}

QModelIndex TopicTree::indexOf(const TopicNode* node) const
{
    // The invisible root maps to the invalid index, which Qt treats as the parent of the top-level
    // rows.
    if (node == nullptr || node == &m_invisibleRoot || node->m_parent == nullptr)
        return {};
    return createIndex(node->m_row, 0, const_cast<TopicNode*>(node));
}

TopicNode* TopicTree::nodeAt(const QModelIndex& index) const
{
    // An index of another model carries a pointer that is not a TopicNode, so it is rejected.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<TopicNode*>(index.internalPointer());
}

QModelIndex TopicTree::index(int row, int column, const QModelIndex& parent) const
{
    // An invalid parent means the invisible root, so rows 0 to 2 at top level are the roots.
    const TopicNode* parentNode = parent.isValid() ? nodeAt(parent) : &m_invisibleRoot;
    if (parentNode == nullptr || column != 0 || row < 0 || row >= parentNode->childCount())
        return {};
    return createIndex(row, 0, parentNode->child(row));
}

QModelIndex TopicTree::parent(const QModelIndex& child) const
{
    const TopicNode* node = nodeAt(child);
    return node ? indexOf(node->m_parent) : QModelIndex();
}

int TopicTree::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, as Qt's tree views expect.
    if (parent.column() > 0)
        return 0;
    const TopicNode* node = parent.isValid() ? nodeAt(parent) : &m_invisibleRoot;
    return node ? node->childCount() : 0;
}

int TopicTree::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TopicTree::data(const QModelIndex& index, int role) const
{
    const TopicNode* node = nodeAt(index);
    if (node == nullptr)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->m_text;
    case ImageRole:
        return node->m_image;
    case SelectedImageRole:
        return node->m_selectedImage;
    case StateImageRole:
        return node->m_stateImage;
    case ExpandedRole:
        return node->m_expanded;
    case KindRole:
        return node->m_entry.Kind;
    default:
        return {};
    }
}

bool TopicTree::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    return setText(nodeAt(index), value.toString());
}

Qt::ItemFlags TopicTree::flags(const QModelIndex& index) const
{
    const TopicNode* node = nodeAt(index);
    if (node == nullptr)
        return Qt::NoItemFlags;
    // Roots can be selected but not renamed, matching setText.
    if (node->isRoot())
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void TopicTree::renumber(TopicNode* parent, int fromRow)
{
    for (int row = fromRow; row < parent->childCount(); ++row)
        parent->m_children[size_t(row)]->m_row = row;
}

void TopicTree::dropFromSelection(const TopicNode* subtreeRoot)
{
    const auto inSubtree = [subtreeRoot](const TopicNode* node) {
        return node == subtreeRoot || subtreeRoot->isAncestorOf(node);
    };
    // Emits only when at least one selected node is dropped.
    if (std::none_of(m_selection.begin(), m_selection.end(), inSubtree))
        return;
    m_selection.removeIf(inSubtree);
    emit selectionChanged();
}

void TopicTree::emitNodeChanged(TopicNode* node, std::initializer_list<int> roles)
{
    if (!notifying())
        return;
    const QModelIndex index = indexOf(node);
    // The invisible root has no valid index and so gets no signal.
    if (index.isValid())
        emit dataChanged(index, index, QList<int>(roles));
}

int TopicTree::countNodes(const TopicNode* node)
{
    int count = 1;
    // Walks the subtree depth-first with next(node), which stops at node, so deep trees need no
    // recursion; a node with two leaf children counts 3.
    for (const TopicNode* below = node->next(node); below != nullptr; below = below->next(node))
        ++count;
    return count;
}
