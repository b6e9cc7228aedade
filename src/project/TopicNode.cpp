/*
 * Implements the TopicNode tree walks: depth, root lookup, ancestry and the next node in
 * depth-first order, all by following m_parent and sibling rows. It also holds a destructor that
 * frees the subtree iteratively.
 */
#include "TopicNode.h"

// Frees the subtree without recursion: a project file may nest topics
// arbitrarily deep.
TopicNode::~TopicNode()
{
    std::vector<std::unique_ptr<TopicNode>> pending = std::move(m_children);
    while (!pending.empty()) {
        std::unique_ptr<TopicNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->m_children)
            pending.push_back(std::move(child));
        // Each child slot is now null; clearing leaves node's own destructor an empty vector, so
        // it neither recurses nor dereferences a null pointer.
        node->m_children.clear();
    }
}

int TopicNode::depth() const
{
    // Starts at -1 because the invisible root is counted too: a root has one ancestor, giving 0.
    int result = -1;
    for (const TopicNode* node = m_parent; node != nullptr; node = node->m_parent)
        ++result;
    return result;
}

const TopicNode* TopicNode::topRoot() const
{
    const TopicNode* node = this;
    while (node->m_parent != nullptr && node->m_parent->m_parent != nullptr)
        node = node->m_parent;
    return node;
}

bool TopicNode::isAncestorOf(const TopicNode* node) const
{
    for (const TopicNode* up = node ? node->m_parent : nullptr; up != nullptr; up = up->m_parent)
        if (up == this)
            return true;
    return false;
}

TopicNode* TopicNode::nextAfterSubtree(const TopicNode* end) const
{
    for (const TopicNode* node = this; node != end; node = node->m_parent) {
        const TopicNode* parent = node->m_parent;
        if (parent == nullptr)
            return nullptr;
        if (node->m_row + 1 < int(parent->m_children.size()))
            return parent->m_children[size_t(node->m_row + 1)].get();
    }
    return nullptr;
}
