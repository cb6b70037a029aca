#pragma once
#include <UIKit/UIApplicationDelegate.h>
#include <UIKit/UIResponder.h>
#include <UIKit/UIWindow.h>

namespace Quillbarrow {

// The window and its root controller come from the scene manifest and the
// storyboard; this delegate only holds the window.
class SceneDelegate : public UIResponder, public UIWindowSceneDelegate {
  public:
    SceneDelegate(); // init

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    std::shared_ptr<UIWindow> window() const override { return window_; }
    void setWindow(std::shared_ptr<UIWindow> window) override { window_ = std::move(window); }

    void willConnectToSession(UIScene& scene, UISceneSession& session,
                              const UISceneConnectionOptions& options) override;

  private:
    // The ivar the runtime lists as `window` (C++ cannot give it its accessor's name).
    std::shared_ptr<UIWindow> window_; // the only strong reference to the scene's window
};

} // namespace Quillbarrow
