/*
 * Construction installs the fixture's RunLoop as the main loop and its NSUserDefaults as the
 * standard store, so each fixture replaces whatever another had set. Destruction drops the graph
 * and then clears both. start builds the ViewGraph with an environment whose openURL appends the
 * address to opened. update drains the run loop before updating the graph, and tap activates a
 * labelled control and then runs one update.
 */
#pragma once
// A view graph on its own: a fresh run loop, a settings store in a temporary
// folder and a root view, updated by hand as the host would once per turn.
#include "AppHarness.h"

#include <SwiftUI/ViewGraph.h>

class GraphFixture {
  public:
    // Delegates first so the run loop and settings store exist before the graph is built and first
    // updated.
    explicit GraphFixture(SwiftUI::View root) : GraphFixture() { start(std::move(root)); }
    GraphFixture() {
        RunLoop::setMain(&loop_);
        // The settings file lives in the fixture's own temporary folder.
        defaults_ = std::make_shared<NSUserDefaults>(folder_.path() / "settings.plist");
        NSUserDefaults::setStandardUserDefaults(defaults_);
    }
    ~GraphFixture() {
        // The graph is reset before the globals are cleared, so it never outlives the loop and
        // store it was built with.
        graph_.reset();
        NSUserDefaults::setStandardUserDefaults(nullptr);
        RunLoop::setMain(nullptr);
    }
    void start(SwiftUI::View root) {
        SwiftUI::Environment environment;
        environment.defaults = defaults_;
        // Captures this. That is sound only because the graph belongs to this fixture and goes
        // before it.
        environment.openURL = [this](const URL& url) { opened.push_back(url.absoluteString()); };
        graph_ = std::make_unique<SwiftUI::ViewGraph>(std::move(root), environment);
        update();
    }
    void update() {
        // Draining the run loop first lets work posted since the last update reach the graph
        // within this update.
        loop_.runUntilIdle();
        graph_->update();
    }
    SwiftUI::ViewGraph& graph() { return *graph_; }
    NSUserDefaults& defaults() { return *defaults_; }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (auto* n :
             graph_->find([](const SwiftUI::GraphNode& node) { return node.view().type() == "Text"; }))
            out.push_back(n->text());
        return out;
    }
    // Returns false when no control has the label. Otherwise it activates the control and runs a
    // single update.
    bool tap(const std::string& label) {
        auto* control = graph_->control(label);
        if (!control) return false;
        control->view().content()->activate(*control);
        update();
        return true;
    }
    // Absolute strings of each address opened through the environment, in order.
    std::vector<std::string> opened;

  private:
    TempFolder folder_;
    RunLoop loop_;
    std::shared_ptr<NSUserDefaults> defaults_;
    std::unique_ptr<SwiftUI::ViewGraph> graph_;
};
