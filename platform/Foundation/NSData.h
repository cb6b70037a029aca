/*
 * A property-list data value whose bytes live in an owned std::string, so embedded zero bytes
 * survive. dataWithBytes copies the given view into a new shared instance, and length is the
 * string's size.
 */
#pragma once
#include "objc/NSObject.h"

#include <string>
#include <string_view>

// Bytes, as property lists carry them.
class NSData : public NSObject {
  public:
    explicit NSData(std::string bytes) : bytes_(std::move(bytes)) {}
    static std::shared_ptr<NSData> dataWithBytes(std::string_view bytes) {
        return std::make_shared<NSData>(std::string(bytes));
    }

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    std::size_t length() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};
