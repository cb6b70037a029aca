#pragma once
#include "objc/NSObject.h"

#include <string>

class NSString : public NSObject {
  public:
    explicit NSString(std::string value) : value_(std::move(value)) {}
    static std::shared_ptr<NSString> make(std::string value) {
        return std::make_shared<NSString>(std::move(value));
    }

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    const std::string& UTF8String() const { return value_; }

  private:
    std::string value_;
};
