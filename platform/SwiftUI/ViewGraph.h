#pragma once
#include "Environment.h"
#include "GraphNode.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace SwiftUI {

// Owns the tree on screen for one root view. Changes of state or settings mark
// nodes dirty; `update` (run once per run-loop turn by the host) evaluates the
// dirty bodies again, keeps nodes whose place and type stay, drops replaced
// subtrees with their state, and runs the appear actions of views newly on screen.
class ViewGraph {
  public:
    ViewGraph(View root, Environment environment);
    ~ViewGraph();
    ViewGraph(const ViewGraph&) = delete;
    ViewGraph& operator=(const ViewGraph&) = delete;

    const Environment& environment() const { return environment_; }
    GraphNode* root() const { return root_.get(); }

    bool needsUpdate() const { return needsUpdate_; }
    void update();
    // Called when the graph first needs an update after being clean.
    void setNeedsUpdateHandler(std::function<void()> handler) { needsUpdateHandler_ = std::move(handler); }
    // Called after every update that changed anything (layout hooks in here).
    void setDidUpdateHandler(std::function<void()> handler) { didUpdateHandler_ = std::move(handler); }

    // How often the body of a view type was evaluated.
    int bodyEvaluations(std::string_view type) const;

    // Every node on screen, in tree order, that satisfies the predicate.
    std::vector<GraphNode*> find(const std::function<bool(const GraphNode&)>& predicate) const;
    // The innermost control on screen whose label shows exactly `label`; null when none.
    GraphNode* control(std::string_view label) const;

    using DumpDecorator = std::function<void(const GraphNode&, nlohmann::json&)>;
    nlohmann::json dump(const DumpDecorator& decorate = {}) const;
    std::string show() const;

  private:
    friend class GraphNode;
    void scheduleUpdate();
    void rebuild(GraphNode& node);
    void reconcile(GraphNode& node, std::vector<View> views, const std::vector<Slot>& slots);
    void runAppearActions();
    void settingChanged(const std::string& key);

    Environment environment_;
    View rootView_;
    std::unique_ptr<GraphNode> root_;
    bool needsUpdate_ = true;
    std::function<void()> needsUpdateHandler_;
    std::function<void()> didUpdateHandler_;
    std::map<std::string, int, std::less<>> evaluations_;
    std::uint64_t defaultsObserver_ = 0;
};

} // namespace SwiftUI
