#pragma once
#include "ViewGraph.h"

#include <UIKit/UIViewController.h>

namespace SwiftUI {

// Embeds a view tree in a UIKit controller. It owns the tree's graph, brings
// it up to date once per run-loop turn (after the turn's tasks), and hosts it
// in a view that follows the controller's view in size.
class UIHostingController : public UIViewController {
  public:
    explicit UIHostingController(View rootView);
    ~UIHostingController() override;

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    ViewGraph& graph() { return *graph_; }
    const ViewGraph& graph() const { return *graph_; }

    // Called after each update of the tree and each change of the hosted view's
    // size (the layout and the screen hook in here).
    void setDidChangeHandler(std::function<void()> handler) { didChange_ = std::move(handler); }

  protected:
    void loadView() override;

  private:
    std::unique_ptr<ViewGraph> graph_;
    std::uint64_t runLoopObserver_ = 0;
    std::function<void()> didChange_;
};

// The hosting controller inside a controller hierarchy, depth first; null when none.
UIHostingController* findHostingController(UIViewController& controller);

} // namespace SwiftUI
