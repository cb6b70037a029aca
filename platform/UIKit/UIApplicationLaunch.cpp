#include "UIApplicationLaunch.h"
#include "UIDevice.h"
#include "UIStoryboard.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>

namespace {

struct LaunchError {
    std::string message;
};

std::string stringEntry(const NSDictionary& dictionary, std::string_view key) {
    auto value = objc_cast<NSString>(dictionary.objectForKey(key));
    return value ? value->UTF8String() : std::string();
}

// Creates an object of a class known to the runtime, as the platform does by name.
template <class Expected> std::shared_ptr<Expected> instantiate(const std::string& name, const char* what) {
    const objc::Class* cls = NSClassFromString(name);
    if (!cls) throw LaunchError{std::string(what) + " class \"" + name + "\" not found"};
    if (!cls->allocInit) throw LaunchError{std::string(what) + " class \"" + name + "\" cannot be created"};
    objc::MessageTrace::record(cls->name, "init");
    auto object = cls->allocInit();
    auto typed = std::dynamic_pointer_cast<Expected>(object);
    if (!typed) throw LaunchError{std::string(what) + " class \"" + name + "\" is not of the expected kind"};
    return typed;
}

// The scene manifest's configuration of the given name for the given role.
std::shared_ptr<NSDictionary> manifestConfiguration(const NSDictionary& info,
                                                    const UISceneConfiguration& wanted) {
    auto manifest = objc_cast<NSDictionary>(info.objectForKey("UIApplicationSceneManifest"));
    if (!manifest) throw LaunchError{"Info.plist has no scene manifest (UIApplicationSceneManifest)"};
    auto configurations = objc_cast<NSDictionary>(manifest->objectForKey("UISceneConfigurations"));
    if (!configurations) throw LaunchError{"the scene manifest has no UISceneConfigurations dictionary"};
    auto forRole = objc_cast<NSArray>(configurations->objectForKey(wanted.role()));
    if (!forRole) throw LaunchError{"the scene manifest has no configurations for the role " + wanted.role()};
    for (auto& entry : forRole->objects())
        if (auto configuration = objc_cast<NSDictionary>(entry))
            if (stringEntry(*configuration, "UISceneConfigurationName") == wanted.name())
                return configuration;
    throw LaunchError{"the scene manifest has no configuration named \"" + wanted.name() +
                      "\" for the role " + wanted.role()};
}

std::shared_ptr<UIViewController> initialController(const NSDictionary& configuration,
                                                    const NSBundle& bundle) {
    std::string name = stringEntry(configuration, "UISceneStoryboardFile");
    if (name.empty())
        throw LaunchError{"the scene configuration names no storyboard (UISceneStoryboardFile)"};
    std::string error;
    auto storyboard = UIStoryboard::storyboardWithName(name, bundle, &error);
    if (!storyboard) throw LaunchError{error};
    auto controller = storyboard->instantiateInitialViewController(&error);
    if (!controller) throw LaunchError{error};
    return controller;
}

void connectScene(UIApplication& application, const UIApplicationLaunchParameters& parameters,
                  const NSDictionary& info, const NSBundle& bundle) {
    auto delegate = application.delegate();
    auto session = std::make_shared<UISceneSession>(parameters.sessionRole);
    auto delegateName = NSStringFromClass(application.delegateObject()->objcClass());
    objc::MessageTrace::record(delegateName, "application:configurationForConnectingSceneSession:options:");
    auto configuration = delegate->configurationForConnectingSceneSession(application, *session, {});
    if (!configuration) throw LaunchError{"the application delegate gave no scene configuration"};
    auto entry = manifestConfiguration(info, *configuration);
    session->setConfiguration(configuration);

    auto scene = std::make_shared<UIWindowScene>(session);
    std::string sceneDelegateName = stringEntry(*entry, "UISceneDelegateClassName");
    if (sceneDelegateName.empty()) throw LaunchError{"the scene configuration names no delegate class"};
    auto sceneDelegate = instantiate<NSObject>(sceneDelegateName, "scene delegate");
    auto windowDelegate = std::dynamic_pointer_cast<UIWindowSceneDelegate>(sceneDelegate);
    if (!windowDelegate)
        throw LaunchError{"scene delegate class \"" + sceneDelegateName +
                          "\" is not a window scene delegate"};
    scene->setDelegate(sceneDelegate);

    auto controller = initialController(*entry, bundle);
    auto window = std::make_shared<UIWindow>(scene);
    window->setFrame(UIScreen::mainScreen().bounds());
    window->setRootViewController(controller);
    scene->addWindow(window);
    objc::MessageTrace::record(sceneDelegate->objcClass().name, "setWindow:");
    windowDelegate->setWindow(window);

    application.connectScene(scene);
    scene->setActivationState(UISceneActivationState::foregroundInactive);
    objc::MessageTrace::record(sceneDelegate->objcClass().name, "scene:willConnectToSession:options:");
    windowDelegate->willConnectToSession(*scene, *session, {});
    window->makeKeyAndVisible();
    scene->setActivationState(UISceneActivationState::foregroundActive);
}

} // namespace

UIApplicationLaunchResult UIApplicationLaunch(const UIApplicationLaunchParameters& parameters) {
    UIApplicationLaunchResult result;
    try {
        auto bundle = parameters.bundle ? parameters.bundle : NSBundle::mainBundle();
        if (!bundle) throw LaunchError{"no application bundle"};
        std::string error;
        auto info = bundle->infoDictionary(&error);
        if (!info) throw LaunchError{error};

        result.application = parameters.principalClassName
                                 ? instantiate<UIApplication>(*parameters.principalClassName, "application")
                                 : std::make_shared<UIApplication>();
        UIApplication::setSharedApplication(result.application);
        auto delegateObject = instantiate<NSObject>(parameters.delegateClassName, "application delegate");
        if (!std::dynamic_pointer_cast<UIApplicationDelegate>(delegateObject))
            throw LaunchError{"application delegate class \"" + parameters.delegateClassName +
                              "\" does not adopt UIApplicationDelegate"};
        result.application->setDelegate(delegateObject);

        objc::MessageTrace::record(delegateObject->objcClass().name,
                                   "application:didFinishLaunchingWithOptions:");
        result.application->delegate()->didFinishLaunchingWithOptions(*result.application,
                                                                      parameters.launchOptions);
        connectScene(*result.application, parameters, *info, *bundle);
    } catch (const LaunchError& e) {
        result.error = e.message;
    }
    return result;
}
