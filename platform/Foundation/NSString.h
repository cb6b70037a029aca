#pragma once
#include "objc/NSObject.h"

#include <mutex>
#include <string>
#include <string_view>

class NSString : public NSObject {
  public:
    explicit NSString(std::string value) : value_(std::move(value)), bytes_(value_) {}
    static std::shared_ptr<NSString> make(std::string value) {
        return std::make_shared<NSString>(std::move(value));
    }
    // Borrows bytes that outlive the string, as a parsed message's values do from
    // their arena: the text is copied once, where it is kept, not again here.
    struct Borrowed {};
    NSString(Borrowed, std::string_view bytes) : bytes_(bytes), borrowed_(true) {}

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    std::string_view UTF8View() const { return bytes_; }
    // A borrowing string makes this copy on the first call only.
    const std::string& UTF8String() const;

  private:
    mutable std::string value_;
    std::string_view bytes_;
    bool borrowed_ = false;
    mutable std::once_flag copied_;
};
