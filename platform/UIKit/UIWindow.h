#pragma once
#include "UIViewController.h"

class UIWindowScene;

// The window of a scene: shows its root view controller's view, which it keeps
// covering its whole bounds.
class UIWindow : public UIView {
  public:
    explicit UIWindow(const std::shared_ptr<UIWindowScene>& scene);

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    const std::shared_ptr<UIViewController>& rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<UIViewController> controller);
    std::shared_ptr<UIWindowScene> windowScene() const { return scene_.lock(); }

    // Shows the window: loads the root controller's view and lays it over the bounds.
    void makeKeyAndVisible();
    bool isKeyWindow() const { return key_; }

  private:
    std::weak_ptr<UIWindowScene> scene_;
    std::shared_ptr<UIViewController> rootViewController_;
    bool key_ = false;
};
