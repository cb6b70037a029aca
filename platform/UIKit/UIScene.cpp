#include "UIScene.h"
#include "UIWindow.h"

const objc::Class& UIScene::classObject() {
    static const objc::Class cls{.name = "UIScene",
                                 .superclass = &UIResponder::classObject(),
                                 .instanceMethods = {"session", "activationState", "delegate"},
                                 .protocols = {},
                                 .allocInit = {},
                                 .allocInitWithCoder = {}};
    return cls;
}

const objc::Class& UIWindowScene::classObject() {
    static const objc::Class cls{.name = "UIWindowScene",
                                 .superclass = &UIScene::classObject(),
                                 .instanceMethods = {"windows"},
                                 .protocols = {},
                                 .allocInit = {},
                                 .allocInitWithCoder = {}};
    return cls;
}

std::vector<std::shared_ptr<UIWindow>> UIWindowScene::windows() const {
    std::vector<std::shared_ptr<UIWindow>> out;
    for (auto& w : windows_)
        if (auto window = w.lock()) out.push_back(window);
    return out;
}
