#include "UIApplication.h"

#include <cstdio>

namespace {
std::shared_ptr<UIApplication>& shared() {
    static std::shared_ptr<UIApplication> application;
    return application;
}
} // namespace

std::shared_ptr<UIApplication> UIApplication::sharedApplication() {
    return shared();
}
void UIApplication::setSharedApplication(std::shared_ptr<UIApplication> application) {
    shared() = std::move(application);
}

const objc::Class& UIApplication::classObject() {
    static const objc::Class cls{
        .name = "UIApplication",
        .superclass = &UIResponder::classObject(),
        .instanceMethods = {"delegate", "setDelegate:", "connectedScenes", "openURL:"},
        .protocols = {},
        .allocInit = [] { return std::make_shared<UIApplication>(); },
        .allocInitWithCoder = {}};
    return cls;
}

std::shared_ptr<UIApplicationDelegate> UIApplication::delegate() const {
    return std::dynamic_pointer_cast<UIApplicationDelegate>(delegate_);
}

std::shared_ptr<UIWindow> UIApplication::keyWindow() const {
    for (auto& scene : scenes_)
        if (auto windowScene = std::dynamic_pointer_cast<UIWindowScene>(scene))
            for (auto& window : windowScene->windows())
                if (window->isKeyWindow()) return window;
    return nullptr;
}

void UIApplication::openURL(const URL& url) {
    if (urlOpener_)
        urlOpener_(url);
    else
        std::printf("event: opened %s\n", url.absoluteString().c_str());
}

static const objc::ClassRegistration registration(UIApplication::classObject());
