#pragma once
#include "UIScene.h"

#include <Foundation/NSDictionary.h>

class UIApplication;
class UIWindow;

// What the application asks of its delegate. Methods the delegate does not
// implement keep the platform's defaults.
class UIApplicationDelegate {
  public:
    virtual ~UIApplicationDelegate() = default;
    // application:didFinishLaunchingWithOptions:
    virtual bool didFinishLaunchingWithOptions(UIApplication&, const std::shared_ptr<NSDictionary>&) {
        return true;
    }
    // application:configurationForConnectingSceneSession:options:
    virtual std::shared_ptr<UISceneConfiguration>
    configurationForConnectingSceneSession(UIApplication&, const UISceneSession& session,
                                           const UISceneConnectionOptions&) {
        return std::make_shared<UISceneConfiguration>("Default Configuration", session.role());
    }
};

// What a window scene asks of its delegate.
class UIWindowSceneDelegate {
  public:
    virtual ~UIWindowSceneDelegate() = default;
    virtual std::shared_ptr<UIWindow> window() const = 0;
    virtual void setWindow(std::shared_ptr<UIWindow> window) = 0;
    // scene:willConnectToSession:options:
    virtual void willConnectToSession(UIScene&, UISceneSession&, const UISceneConnectionOptions&) {}
};
