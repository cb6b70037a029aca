/*
 * Implements a graph node's tree queries and its invalidation. The queries walk parent_ links
 * upward (visibility, depth, nearest ancestor of a type) or children_ downward (label text).
 * Invalidation marks the node dirty and asks the owning graph for an update. invalidator hands out
 * a callback that reaches the node only through a shared token, which the destructor clears.
 */
#include "GraphNode.h"
#include "ViewGraph.h"

namespace SwiftUI {

GraphNode::GraphNode(ViewGraph& graph, GraphNode* parent, View view, Slot slot)
    : graph_(graph), parent_(parent), view_(std::move(view)), slot_(slot),
      token_(std::make_shared<Token>(Token{this})) {}

GraphNode::~GraphNode() {
    // State boxes may outlive the node in a captured binding: cut them loose.
    token_->node = nullptr;
}

bool GraphNode::isOnScreen() const {
    // Being hidden on any ancestor is enough to make this node off screen.
    for (const GraphNode* n = this; n; n = n->parent_)
        if (n->hidden_) return false;
    return true;
}

int GraphNode::depth() const {
    int d = 0;
    // Counts ancestors only, so a root node has depth 0.
    for (const GraphNode* n = parent_; n; n = n->parent_)
        ++d;
    return d;
}

std::string GraphNode::labelText() const {
    std::string out;
    auto visit = [&](auto& self, const GraphNode& n) -> void {
        if (n.hidden_) return;
        if (!n.text_.empty()) out += (out.empty() ? "" : " ") + n.text_;
        // Only content children are visited, so views carried by modifiers (backgrounds, toolbar
        // items) add nothing to the label.
        for (auto& child : n.children_)
            if (child->slot_.isContent()) self(self, *child);
    };
    visit(visit, *this);
    return out;
}

GraphNode* GraphNode::enclosing(std::string_view type) {
    for (GraphNode* n = this; n; n = n->parent_)
        if (n->view_.type() == type) return n;
    return nullptr;
}

void GraphNode::invalidate() {
    // The dirty_ flag makes repeated invalidations schedule one update, not several.
    if (!dirty_) {
        dirty_ = true;
        graph_.scheduleUpdate();
    }
}

std::function<void()> GraphNode::invalidator() const {
    // The callback holds only a weak reference. Once the node is destroyed the token's node is
    // null, and calling the callback does nothing.
    return [token = std::weak_ptr<Token>(token_)] {
        if (auto t = token.lock(); t && t->node) t->node->invalidate();
    };
}

} // namespace SwiftUI
