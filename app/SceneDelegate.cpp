/*
 * Describes SceneDelegate to the Objective-C runtime bridge with a synthesized strong window
 * property. A file-scope registration object is built from that description before main runs.
 * Scene connection builds nothing here.
 */
#include "SceneDelegate.h"

namespace Quillbarrow {

SceneDelegate::SceneDelegate() : window_(nullptr) {}

const objc::Class& SceneDelegate::classObject() {
    static const objc::Class cls{
        .name = "Quillbarrow.SceneDelegate",
        .superclass = &UIResponder::classObject(),
        .instanceMethods = {"window", "setWindow:", "scene:willConnectToSession:options:", "init"},
        .protocols = {"UIWindowSceneDelegate"},
        .allocInit = [] { return std::make_shared<SceneDelegate>(); },
        .allocInitWithCoder = {},
        .properties = {objc::Property::synthesized("window", "@\"UIWindow\"", objc::Storage::strong,
                                                   objc::Atomicity::nonatomic)},
        .ivars = {{.name = "window", .typeEncoding = "@\"UIWindow\""}}};
    return cls;
}

static const objc::ClassRegistration registration(SceneDelegate::classObject());

// Empty: nothing is created on connection; only setWindow: stores state.
void SceneDelegate::willConnectToSession(UIScene&, UISceneSession&, const UISceneConnectionOptions&) {}

} // namespace Quillbarrow
