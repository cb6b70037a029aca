/*
 * Builds NSExtensionItem's class record once as a static: an NSObject subclass with userInfo
 * accessors and copying and secure coding, whose allocInit makes a default instance.
 */
#include "NSExtensionItem.h"

const objc::Class& NSExtensionItem::classObject() {
    static const objc::Class cls{.name = "NSExtensionItem",
                                 .superclass = &NSObject::classObject(),
                                 .instanceMethods = {"userInfo", "setUserInfo:"},
                                 .protocols = {"NSCopying", "NSSecureCoding"},
                                 .allocInit = [] { return std::make_shared<NSExtensionItem>(); },
                                 .allocInitWithCoder = {}};
    return cls;
}
