#pragma once
#include <UIKit/UIApplicationDelegate.h>
#include <UIKit/UIResponder.h>
#include <UIKit/UIWindow.h>

namespace Quillbarrow {

class AppDelegate : public UIResponder, public UIApplicationDelegate {
  public:
    AppDelegate(); // init

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    std::shared_ptr<UIWindow> window() const { return window_; }
    void setWindow(std::shared_ptr<UIWindow> window) { window_ = std::move(window); }

    bool didFinishLaunchingWithOptions(UIApplication& application,
                                       const std::shared_ptr<NSDictionary>& launchOptions) override;
    std::shared_ptr<UISceneConfiguration>
    configurationForConnectingSceneSession(UIApplication& application,
                                           const UISceneSession& connectingSceneSession,
                                           const UISceneConnectionOptions& options) override;

  private:
    // The ivar the runtime lists as `window` (C++ cannot give it its accessor's name).
    std::shared_ptr<UIWindow> window_; // for the platform; never used here
};

} // namespace Quillbarrow
