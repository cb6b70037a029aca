#pragma once
#include <Foundation/NSBundle.h>
#include <Foundation/NSUserDefaults.h>
#include <Foundation/URL.h>

#include <functional>
#include <memory>

namespace SwiftUI {

// What the views of one graph see of the world around them.
struct Environment {
    std::shared_ptr<NSBundle> bundle;         // texts and images are looked up here
    std::shared_ptr<NSUserDefaults> defaults; // watched so that a write re-renders its readers
    std::function<void(const URL&)> openURL;  // how a Link opens its destination
};

} // namespace SwiftUI
