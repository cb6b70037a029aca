/*
 * Hosts the root view inside UIKit. The class description lets the runtime create the controller
 * from code or through initWithCoder:. viewDidLoad then embeds MainIOSView in a hosting controller
 * as a child. The root starts on the menu selection, and the stored setup flag, defaulting to
 * false, decides whether the guide shows first.
 */
#include "ViewController.h"
#include "MainIOSView.h"
#include "SettingKey.h"

#include <SwiftUI/UIHostingController.h>

using namespace SwiftUI;

namespace Quillbarrow {

ViewController::ViewController(std::optional<std::string> nibName, std::shared_ptr<NSBundle> bundle)
    : UIViewController(std::move(nibName), std::move(bundle)) {}

ViewController::ViewController(NSCoder& coder) : UIViewController(coder) {}

const objc::Class& ViewController::classObject() {
    // Both allocation paths are listed: from code with no nib name and no bundle, or from an
    // archive through the coder.
    static const objc::Class cls{
        .name = "Quillbarrow.ViewController",
        .superclass = &UIViewController::classObject(),
        .instanceMethods = {"viewDidLoad", "initWithNibName:bundle:", "initWithCoder:"},
        .protocols = {},
        .allocInit = [] { return std::make_shared<ViewController>(std::nullopt, nullptr); },
        .allocInitWithCoder = [](NSCoder& coder) { return std::make_shared<ViewController>(coder); }};
    return cls;
}

static const objc::ClassRegistration registration(ViewController::classObject());

void ViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    embedMainView();
}

void ViewController::embedMainView() {
    auto hosting = std::make_shared<UIHostingController>(MainIOSView{
        .setupGuideIsShowed = AppStorage<bool>(false, SettingKey::setupGuideIsShowed),
        .screenIsShowing = State<AppScreen>(AppScreen::menu),
    });
    // The child link is made before its view enters this view's hierarchy.
    addChildViewController(hosting);
    view()->addSubview(hosting->view());
    hosting->view()->setFrame(view()->bounds());
    // Flexible width (2) and height (16): the hosted view keeps covering this one.
    hosting->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
}

} // namespace Quillbarrow
