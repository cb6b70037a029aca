#include "UIViewController.h"

UIViewController::UIViewController(std::optional<std::string> nibName, std::shared_ptr<NSBundle> bundle)
    : nibName_(std::move(nibName)), nibBundle_(std::move(bundle)) {}

UIViewController::UIViewController(NSCoder& coder) : nibName_(coder.decodeStringForKey("nibName")) {}

const objc::Class& UIViewController::classObject() {
    static const objc::Class cls{
        .name = "UIViewController",
        .superclass = &UIResponder::classObject(),
        .instanceMethods = {"view", "loadView", "viewDidLoad", "addChildViewController:",
                            "childViewControllers", "initWithNibName:bundle:", "initWithCoder:"},
        .protocols = {"NSCoding"},
        .allocInit = [] { return std::make_shared<UIViewController>(); },
        .allocInitWithCoder = [](NSCoder& coder) { return std::make_shared<UIViewController>(coder); }};
    return cls;
}

std::shared_ptr<UIView> UIViewController::view() {
    if (!view_) {
        loadView();
        if (!view_) view_ = std::make_shared<UIView>();
        objc::MessageTrace::record(objcClass().name, "viewDidLoad");
        viewDidLoad();
    }
    return view_;
}

void UIViewController::loadView() {
    view_ = std::make_shared<UIView>();
}

void UIViewController::addChildViewController(const std::shared_ptr<UIViewController>& child) {
    if (!child || child.get() == this) return;
    children_.push_back(child);
    child->parent_ = this;
}

static const objc::ClassRegistration registration(UIViewController::classObject());
