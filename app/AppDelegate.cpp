/*
 * Describes AppDelegate to the Objective-C runtime bridge and builds a file-scope registration
 * object from that description before main runs. This lets the name main passes to
 * UIApplicationMain resolve to a class the runtime can allocate. Launch always succeeds, and every
 * connecting scene gets a configuration named "Default Configuration" for its own role.
 */
#include "AppDelegate.h"

namespace Quillbarrow {

AppDelegate::AppDelegate() : window_(nullptr) {}

const objc::Class& AppDelegate::classObject() {
    // A function-local static, built once on first call, so the registration below and objcClass()
    // get the same object. The property and ivar entries both name window as a strong UIWindow,
    // matching window_ in the header.
    static const objc::Class cls{
        .name = "Quillbarrow.AppDelegate",
        .superclass = &UIResponder::classObject(),
        .instanceMethods = {"window", "setWindow:", "application:didFinishLaunchingWithOptions:",
                            "application:configurationForConnectingSceneSession:options:", "init"},
        .protocols = {"UIApplicationDelegate"},
        .allocInit = [] { return std::make_shared<AppDelegate>(); },
        .allocInitWithCoder = {},
        .properties = {objc::Property::synthesized("window", "@\"UIWindow\"", objc::Storage::strong,
                                                   objc::Atomicity::nonatomic)},
        .ivars = {{.name = "window", .typeEncoding = "@\"UIWindow\""}}};
    return cls;
}

static const objc::ClassRegistration registration(AppDelegate::classObject());

bool AppDelegate::didFinishLaunchingWithOptions(UIApplication&, const std::shared_ptr<NSDictionary>&) {
    return true;
}

std::shared_ptr<UISceneConfiguration> AppDelegate::configurationForConnectingSceneSession(
    UIApplication&, const UISceneSession& connectingSceneSession, const UISceneConnectionOptions&) {
    // Keeps the session's role, so only the name chooses among configurations.
    return std::make_shared<UISceneConfiguration>("Default Configuration", connectingSceneSession.role());
}

} // namespace Quillbarrow
