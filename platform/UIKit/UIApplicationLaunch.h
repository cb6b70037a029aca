#pragma once
#include "UIApplication.h"

#include <optional>
#include <string>

// The launch road, from the application object to a visible key window.
struct UIApplicationLaunchParameters {
    std::optional<std::string> principalClassName; // none: UIApplication
    std::string delegateClassName;
    std::shared_ptr<NSBundle> bundle;            // none: the main bundle
    std::shared_ptr<NSDictionary> launchOptions; // none on a plain launch
    std::string sessionRole = UIWindowSceneSessionRoleApplication;
};

struct UIApplicationLaunchResult {
    std::shared_ptr<UIApplication> application;
    std::string error; // what stopped the launch; empty when it succeeded
    bool ok() const { return error.empty(); }
};

UIApplicationLaunchResult UIApplicationLaunch(const UIApplicationLaunchParameters& parameters);
