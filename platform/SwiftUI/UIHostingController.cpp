/*
 * Hosts a view graph in a UIKit controller. The constructor builds the graph with an environment
 * taken from the main bundle and the standard defaults, forwards each finished graph update to the
 * change handler, and registers a main run-loop observer. Before the loop waits, that observer
 * updates the graph if it needs it. The loaded view reports each layout to the same change
 * handler.
 */
#include "UIHostingController.h"

#include <Dispatch/RunLoop.h>
#include <UIKit/UIApplication.h>

namespace SwiftUI {
namespace {

class HostingView final : public UIView {
  public:
    explicit HostingView(std::function<void()> didResize) : didResize_(std::move(didResize)) {}
    void layoutSubviews() override {
        if (didResize_) didResize_();
    }

  private:
    std::function<void()> didResize_;
};

Environment hostEnvironment() {
    Environment environment;
    environment.bundle = NSBundle::mainBundle();
    environment.defaults = NSUserDefaults::standardUserDefaults();
    // Without a shared application, opening a URL only prints an event line to standard output.
    environment.openURL = [](const URL& url) {
        if (auto application = UIApplication::sharedApplication())
            application->openURL(url);
        else
            std::printf("event: opened %s\n", url.absoluteString().c_str());
    };
    return environment;
}

} // namespace

UIHostingController::UIHostingController(View rootView)
    : graph_(std::make_unique<ViewGraph>(std::move(rootView), hostEnvironment())) {
    graph_->setDidUpdateHandler([this] {
        if (didChange_) didChange_();
    });
    // Running just before the loop waits lets every task of the turn change state first, so their
    // changes are brought into the tree by a single update.
    runLoopObserver_ = RunLoop::main().addBeforeWaitingObserver([this] {
        if (graph_->needsUpdate()) graph_->update();
    });
}

// The observer's closure holds this, so it is removed along with the controller.
UIHostingController::~UIHostingController() {
    RunLoop::main().removeObserver(runLoopObserver_);
}

const objc::Class& UIHostingController::classObject() {
    static const objc::Class cls{.name = "UIHostingController",
                                 .superclass = &UIViewController::classObject(),
                                 .instanceMethods = {"rootView", "setRootView:"},
                                 .protocols = {},
                                 .allocInit = {},
                                 .allocInitWithCoder = {}};
    return cls;
}

void UIHostingController::loadView() {
    setView(std::make_shared<HostingView>([this] {
        if (didChange_) didChange_();
    }));
}

// The controller itself is tested first, then each child's hierarchy in order; the first match is
// returned.
UIHostingController* findHostingController(UIViewController& controller) {
    if (auto* hosting = dynamic_cast<UIHostingController*>(&controller)) return hosting;
    for (auto& child : controller.childViewControllers())
        if (auto* found = findHostingController(*child)) return found;
    return nullptr;
}

} // namespace SwiftUI
