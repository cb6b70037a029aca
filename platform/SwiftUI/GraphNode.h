#pragma once
#include "StateBox.h"
#include "View.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace SwiftUI {

class ViewGraph;

// Where a child node stands in its parent: in the parent's own content, or
// carried by one of the parent's modifiers (a background, toolbar items).
struct Slot {
    std::optional<std::size_t> modifier; // the carrier's index; none: the content

    static Slot content() { return {}; }
    static Slot carriedBy(std::size_t index) { return {index}; }
    bool isContent() const { return !modifier; }
    bool isCarriedBy(std::size_t index) const { return modifier == index; }
    bool operator==(const Slot&) const = default;
};

// The persistent node of a view at one place of the tree on screen. It holds
// the view's identity (its place), its state and what it shows; view values
// are replaced on every update, nodes only when the type at the place changes.
class GraphNode {
  public:
    GraphNode(ViewGraph& graph, GraphNode* parent, View view, Slot slot);
    ~GraphNode();
    GraphNode(const GraphNode&) = delete;
    GraphNode& operator=(const GraphNode&) = delete;

    const View& view() const { return view_; }
    GraphNode* parent() const { return parent_; }
    ViewGraph& graph() const { return graph_; }
    const std::vector<std::unique_ptr<GraphNode>>& children() const { return children_; }
    Slot slot() const { return slot_; }
    bool hidden() const { return hidden_; }
    bool isOnScreen() const;                          // neither it nor an ancestor is hidden
    const std::string& text() const { return text_; } // what a Text shows
    int depth() const;

    // Texts shown under this node, in order, joined by a blank: a control's label.
    std::string labelText() const;
    // The nearest ancestor (or self) of the given view type.
    GraphNode* enclosing(std::string_view type);

    // Framework-held state at this place (pressed, pushed pages, scroll offset).
    template <class T> T local(const std::string& name, T initial) const {
        auto it = locals_.find(name);
        return it == locals_.end() ? initial : std::any_cast<T>(it->second);
    }
    template <class T> void setLocal(const std::string& name, T value) {
        locals_[name] = std::move(value);
        invalidate();
    }

    void invalidate();
    // Invalidates this node while it exists: for models that change outside the graph.
    std::function<void()> invalidator() const;

  private:
    friend class ViewGraph;
    struct Token {
        GraphNode* node;
    };

    ViewGraph& graph_;
    GraphNode* parent_;
    View view_;
    Slot slot_;
    bool hidden_ = false;
    bool dirty_ = true;
    bool appeared_ = false;
    std::string text_;
    std::vector<std::unique_ptr<GraphNode>> children_;
    std::map<std::ptrdiff_t, std::shared_ptr<StateBoxBase>> stateSlots_;
    std::set<std::string, std::less<>> settingKeys_;
    std::map<std::string, std::any, std::less<>> locals_;
    std::shared_ptr<Token> token_;
};

} // namespace SwiftUI
