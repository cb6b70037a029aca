#pragma once
#include "UIResponder.h"
#include "UISceneConfiguration.h"

#include <memory>
#include <string>
#include <vector>

class UIWindow;

enum class UISceneActivationState : long {
    unattached = -1,
    foregroundActive = 0,
    foregroundInactive = 1,
    background = 2,
};

inline constexpr const char* UIWindowSceneSessionRoleApplication = "UIWindowSceneSessionRoleApplication";

class UISceneSession : public NSObject {
  public:
    explicit UISceneSession(std::string role) : role_(std::move(role)) {}
    const std::string& role() const { return role_; }
    std::shared_ptr<UISceneConfiguration> configuration() const { return configuration_; }
    void setConfiguration(std::shared_ptr<UISceneConfiguration> c) { configuration_ = std::move(c); }

  private:
    std::string role_;
    std::shared_ptr<UISceneConfiguration> configuration_;
};

// What a connecting scene carries (URLs, activities); empty on a plain launch.
struct UISceneConnectionOptions {};

class UIScene : public UIResponder {
  public:
    explicit UIScene(std::shared_ptr<UISceneSession> session) : session_(std::move(session)) {}
    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    const std::shared_ptr<UISceneSession>& session() const { return session_; }
    UISceneActivationState activationState() const { return state_; }
    void setActivationState(UISceneActivationState state) { state_ = state; }
    const std::shared_ptr<NSObject>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<NSObject> delegate) { delegate_ = std::move(delegate); }

  private:
    std::shared_ptr<UISceneSession> session_;
    UISceneActivationState state_ = UISceneActivationState::unattached;
    std::shared_ptr<NSObject> delegate_; // the scene holds its delegate
};

class UIWindowScene : public UIScene {
  public:
    using UIScene::UIScene;
    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    // The scene's windows; the scene delegate holds the strong reference.
    std::vector<std::shared_ptr<UIWindow>> windows() const;
    void addWindow(const std::shared_ptr<UIWindow>& window) { windows_.push_back(window); }

  private:
    std::vector<std::weak_ptr<UIWindow>> windows_;
};
