#pragma once
#include "Runtime.h"

#include <memory>
#include <string_view>

// Root of every runtime object. Objects are shared, as with reference counting.
class NSObject : public std::enable_shared_from_this<NSObject> {
  public:
    NSObject() = default;
    NSObject(const NSObject&) = delete;
    NSObject& operator=(const NSObject&) = delete;
    virtual ~NSObject() = default;

    static const objc::Class& classObject();
    virtual const objc::Class& objcClass() const { return classObject(); }

    bool respondsToSelector(std::string_view selector) const;
    bool isKindOfClass(const objc::Class& cls) const;
    bool conformsToProtocol(std::string_view protocol) const;
};

// Conditional cast, as `as?` on a runtime object.
template <class T> std::shared_ptr<T> objc_cast(const id& object) {
    return std::dynamic_pointer_cast<T>(object);
}
