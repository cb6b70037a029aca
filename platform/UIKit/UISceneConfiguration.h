#pragma once
#include <objc/NSObject.h>

#include <string>

class UISceneConfiguration : public NSObject {
  public:
    UISceneConfiguration(std::string name, std::string sessionRole) // initWithName:sessionRole:
        : name_(std::move(name)), role_(std::move(sessionRole)) {}
    const std::string& name() const { return name_; }
    const std::string& role() const { return role_; }

  private:
    std::string name_;
    std::string role_;
};
