#pragma once
#include "StateBox.h"
#include "View.h"

#include <any>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace SwiftUI {

class ViewGraph;

// The persistent node of a view at one place of the tree on screen. It holds
// the view's identity (its place), its state and what it shows; view values
// are replaced on every update, nodes only when the type at the place changes.
class GraphNode {
  public:
    GraphNode(ViewGraph& graph, GraphNode* parent, View view, int tag);
    ~GraphNode();
    GraphNode(const GraphNode&) = delete;
    GraphNode& operator=(const GraphNode&) = delete;

    const View& view() const { return view_; }
    GraphNode* parent() const { return parent_; }
    ViewGraph& graph() const { return graph_; }
    const std::vector<std::unique_ptr<GraphNode>>& children() const { return children_; }
    // -1 for the view's own content; otherwise the index of the modifier that carries the child.
    int tag() const { return tag_; }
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

  private:
    friend class ViewGraph;
    struct Token {
        GraphNode* node;
    };

    ViewGraph& graph_;
    GraphNode* parent_;
    View view_;
    int tag_;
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
