#pragma once
#include "UIApplicationDelegate.h"
#include "UIScene.h"
#include "UIWindow.h"

#include <Foundation/URL.h>

#include <functional>

// The running application: its delegate, its connected scenes and the way out
// to the system browser.
class UIApplication : public UIResponder {
  public:
    static std::shared_ptr<UIApplication> sharedApplication();
    static void setSharedApplication(std::shared_ptr<UIApplication> application);

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    std::shared_ptr<UIApplicationDelegate> delegate() const;
    const id& delegateObject() const { return delegate_; }
    void setDelegate(id delegate) { delegate_ = std::move(delegate); }

    // In the order the scenes connected.
    const std::vector<std::shared_ptr<UIScene>>& connectedScenes() const { return scenes_; }
    void connectScene(std::shared_ptr<UIScene> scene) { scenes_.push_back(std::move(scene)); }
    std::shared_ptr<UIWindow> keyWindow() const;

    // Hands a web address to the system browser.
    void openURL(const URL& url);
    void setURLOpener(std::function<void(const URL&)> opener) { urlOpener_ = std::move(opener); }

  private:
    id delegate_;
    std::vector<std::shared_ptr<UIScene>> scenes_;
    std::function<void(const URL&)> urlOpener_;
};
