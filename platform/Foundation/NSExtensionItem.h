#pragma once
#include "NSDictionary.h"

#include <memory>

// One item of an extension request. Safari carries a native message in its user info.
// The accessors are virtual so tests can watch what a handler reads.
class NSExtensionItem : public NSObject {
  public:
    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    // Null when the item has none.
    virtual std::shared_ptr<NSDictionary> userInfo() const { return userInfo_; }
    virtual void setUserInfo(std::shared_ptr<NSDictionary> userInfo) { userInfo_ = std::move(userInfo); }

  private:
    std::shared_ptr<NSDictionary> userInfo_;
};
