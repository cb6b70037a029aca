#include "UIWindow.h"
#include "UIScene.h"

UIWindow::UIWindow(const std::shared_ptr<UIWindowScene>& scene) : scene_(scene) {}

const objc::Class& UIWindow::classObject() {
    static const objc::Class cls{.name = "UIWindow",
                                 .superclass = &UIView::classObject(),
                                 .instanceMethods = {"rootViewController", "setRootViewController:",
                                                     "makeKeyAndVisible", "windowScene"},
                                 .protocols = {},
                                 .allocInit = {},
                                 .allocInitWithCoder = {}};
    return cls;
}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
    rootViewController_ = std::move(controller);
}

void UIWindow::makeKeyAndVisible() {
    key_ = true;
    if (!rootViewController_) return;
    auto view = rootViewController_->view();
    view->setFrame(bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    if (view->superview() != this) addSubview(view);
}
