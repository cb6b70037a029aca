/*
 * Drives the view graph. While a composite body runs, an EvaluationContext installed as the
 * thread's current context gives its state properties storage kept in the node, keyed by byte
 * offset in the view value, and records the setting keys the body reads. update rebuilds dirty
 * subtrees; reconcile matches new child views to old nodes by index, slot and type; appear actions
 * run after each pass. A change in the defaults invalidates the on-screen nodes that read that
 * key.
 */
#include "ViewGraph.h"
#include "Modifiers.h"
#include "Text.h"

#include <cstdio>

namespace SwiftUI {
namespace {

// Runs a body with its state properties resolved against the node's storage.
class EvaluationContext final : public GraphContext {
  public:
    // Saving the previous context and restoring it in the destructor keeps contexts stacked. In
    // rebuild the context ends with its block, so the children reconciled afterwards run under
    // their own contexts.
    EvaluationContext(const CompositeContent& content,
                      std::map<std::ptrdiff_t, std::shared_ptr<StateBoxBase>>& slots,
                      std::set<std::string, std::less<>>& keys, std::function<void()> invalidate)
        : content_(content), slots_(slots), keys_(keys), invalidate_(std::move(invalidate)),
          previous_(current()) {
        setCurrent(this);
    }
    ~EvaluationContext() override { setCurrent(previous_); }

    std::shared_ptr<StateBoxBase>
    stateSlot(const void* property, const std::function<std::shared_ptr<StateBoxBase>()>& make) override {
        // The offset is measured from the stored copy of the view value that the body runs on. A
        // state property at byte 8 of a 24-byte view always gets slot 8. An address outside [0,
        // size) belongs to another view value; it gets null, and State falls back to its own box.
        auto offset = static_cast<const char*>(property) - static_cast<const char*>(content_.base);
        if (offset < 0 || static_cast<std::size_t>(offset) >= content_.size)
            return nullptr; // not this view's
        auto& slot = slots_[offset];
        // The box is made from the initial value only on the node's first evaluation. Later
        // evaluations find the same box, so the state survives new values of the view.
        if (!slot) {
            slot = make();
            slot->onChange = invalidate_;
        }
        return slot;
    }
    void dependsOnSetting(const std::string& key) override { keys_.insert(key); }

  private:
    const CompositeContent& content_;
    std::map<std::ptrdiff_t, std::shared_ptr<StateBoxBase>>& slots_;
    std::set<std::string, std::less<>>& keys_;
    std::function<void()> invalidate_;
    GraphContext* previous_;
};

// Each thread has its own current context.
thread_local GraphContext* currentContext = nullptr;

} // namespace

GraphContext* GraphContext::current() {
    return currentContext;
}
void GraphContext::setCurrent(GraphContext* context) {
    currentContext = context;
}

ViewGraph::ViewGraph(View root, Environment environment)
    : environment_(std::move(environment)), rootView_(std::move(root)) {
    if (environment_.defaults)
        defaultsObserver_ =
            environment_.defaults->addObserver([this](const std::string& key) { settingChanged(key); });
}

ViewGraph::~ViewGraph() {
    if (environment_.defaults) environment_.defaults->removeObserver(defaultsObserver_);
}

int ViewGraph::bodyEvaluations(std::string_view type) const {
    auto it = evaluations_.find(type);
    return it == evaluations_.end() ? 0 : it->second;
}

// Only the change from clean to dirty calls the handler, so many invalidations within one turn
// call it once.
void ViewGraph::scheduleUpdate() {
    if (needsUpdate_) return;
    needsUpdate_ = true;
    if (needsUpdateHandler_) needsUpdateHandler_();
}

// find skips hidden subtrees, so only nodes on screen whose last evaluation read the key are
// invalidated.
void ViewGraph::settingChanged(const std::string& key) {
    for (auto* node : find([&](const GraphNode& n) { return n.settingKeys_.contains(key); }))
        node->invalidate();
}

// A clean graph returns here without calling the did-update handler.
void ViewGraph::update() {
    if (!needsUpdate_) return;
    // Appear actions may change state again; a bounded number of passes keeps
    // a view that always changes something from hanging the run loop.
    for (int pass = 0; pass < 64 && needsUpdate_; ++pass) {
        needsUpdate_ = false;
        // The first pass builds the whole tree from the root view.
        if (!root_) {
            root_ = std::make_unique<GraphNode>(*this, nullptr, rootView_, Slot::content());
            rebuild(*root_);
        } else {
            // Only the topmost dirty nodes are collected; dirty nodes below them are rebuilt as
            // part of their subtree.
            std::vector<GraphNode*> dirty;
            auto collect = [&](auto& self, GraphNode& n) -> void {
                if (n.dirty_) {
                    dirty.push_back(&n); // its whole subtree is rebuilt with it
                    return;
                }
                for (auto& child : n.children_)
                    self(self, *child);
            };
            collect(collect, *root_);
            for (auto* node : dirty)
                rebuild(*node);
        }
        // An appear action that sets state marks the graph dirty again, which starts another pass,
        // up to 64 in all.
        runAppearActions();
    }
    if (needsUpdate_) std::fprintf(stderr, "warning: views kept changing state while appearing\n");
    if (didUpdateHandler_) didUpdateHandler_();
}

void ViewGraph::rebuild(GraphNode& node) {
    // The dirty flag and the setting keys are cleared before evaluation, so the keys describe only
    // this evaluation.
    node.dirty_ = false;
    node.settingKeys_.clear();
    const View& view = node.view_;
    std::vector<View> views;
    if (auto* composite = view.contentAs<CompositeContent>()) {
        ++evaluations_[view.type()];
        // The invalidation closure holds the token weakly, so a state box that outlives its node
        // invalidates nothing.
        std::weak_ptr<GraphNode::Token> token = node.token_;
        EvaluationContext context(*composite, node.stateSlots_, node.settingKeys_, [token] {
            if (auto t = token.lock(); t && t->node) t->node->invalidate();
        });
        views.push_back(composite->body());
    } else if (auto* content = view.content()) {
        views = content->children(view, node);
    } else {
        views = view.children();
    }
    // With a key and a bundle, the text is looked up in the bundle. With a key but no bundle, the
    // key itself is shown. With no key, the verbatim string is shown.
    if (auto* text = view.contentAs<TextContent>())
        node.text_ = text->key && environment_.bundle
                         ? environment_.bundle->localizedStringForKey(text->key->key)
                         : (text->key ? text->key->key : text->verbatim);
    // Body or content children come first with content slots, then each modifier's carried views
    // with that modifier's index. For example, two children and one background at modifier index 1
    // give the slots content, content, carriedBy(1).
    std::vector<Slot> slots(views.size(), Slot::content());
    const auto& modifiers = view.modifiers();
    for (std::size_t i = 0; i < modifiers.size(); ++i)
        for (auto& carried : modifiers[i]->views()) {
            views.push_back(carried);
            slots.push_back(Slot::carriedBy(i));
        }
    reconcile(node, std::move(views), slots);
}

// Children are matched by position: the old node at index i, together with its state and subtree
// nodes, is kept only when both its slot and its type match the new view. Otherwise a fresh node
// is made. Each child is rebuilt at once, so the whole subtree is evaluated again.
void ViewGraph::reconcile(GraphNode& node, std::vector<View> views, const std::vector<Slot>& slots) {
    std::vector<std::unique_ptr<GraphNode>> old = std::move(node.children_);
    node.children_.clear();
    for (std::size_t i = 0; i < views.size(); ++i) {
        std::unique_ptr<GraphNode> child;
        if (i < old.size() && old[i] && old[i]->slot_ == slots[i] &&
            old[i]->view_.type() == views[i].type()) {
            child = std::move(old[i]);
            child->view_ = std::move(views[i]);
        } else {
            child = std::make_unique<GraphNode>(*this, &node, std::move(views[i]), slots[i]);
        }
        node.children_.push_back(std::move(child));
        rebuild(*node.children_.back());
    }
    // What is left of `old` was replaced: dropped here with its state.
    if (auto* content = node.view_.content())
        for (std::size_t i = 0; i < node.children_.size(); ++i)
            node.children_[i]->hidden_ = content->isChildHidden(node, i);
}

// Actions are collected first and run after the walk, so state they change cannot alter the tree
// while it is being traversed.
void ViewGraph::runAppearActions() {
    std::vector<std::function<void()>> actions;
    auto visit = [&](auto& self, GraphNode& n, bool onScreen) -> void {
        // A hidden node hides its whole subtree. Leaving the screen resets appeared_, so the
        // view's actions run again when it returns.
        onScreen = onScreen && !n.hidden_;
        if (onScreen && !n.appeared_) {
            n.appeared_ = true;
            for (auto& action : onAppearActions(n.view_))
                actions.push_back(action);
        } else if (!onScreen) {
            n.appeared_ = false;
        }
        for (auto& child : n.children_)
            self(self, *child, onScreen);
    };
    if (root_) visit(visit, *root_, true);
    for (auto& action : actions)
        action();
}

// The walk is pre-order in tree order; a hidden node is skipped together with its descendants.
std::vector<GraphNode*> ViewGraph::find(const std::function<bool(const GraphNode&)>& predicate) const {
    std::vector<GraphNode*> found;
    auto visit = [&](auto& self, GraphNode& n) -> void {
        if (n.hidden_) return;
        if (predicate(n)) found.push_back(&n);
        for (auto& child : n.children_)
            self(self, *child);
    };
    if (root_) visit(visit, *root_);
    return found;
}

// Among matching controls the deepest wins; with equal depth the strict > keeps the first in tree
// order.
GraphNode* ViewGraph::control(std::string_view label) const {
    GraphNode* best = nullptr;
    for (auto* node : find([&](const GraphNode& n) {
             return n.view().content() && n.view().content()->isControl() && n.labelText() == label;
         }))
        if (!best || node->depth() > best->depth()) best = node;
    return best;
}

} // namespace SwiftUI
