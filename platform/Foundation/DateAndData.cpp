/*
 * Builds the runtime class records for NSDate and NSData. Each is a function-local static, made
 * once and returned by reference. Both sit under NSObject, name two instance methods, and list
 * NSCopying and NSSecureCoding. Neither sets an alloc-init factory.
 */
#include "NSData.h"
#include "NSDate.h"

const objc::Class& NSDate::classObject() {
    static const objc::Class cls{
        .name = "NSDate",
        .superclass = &NSObject::classObject(),
        .instanceMethods = {"timeIntervalSince1970", "timeIntervalSinceReferenceDate"},
        .protocols = {"NSCopying", "NSSecureCoding"},
        .allocInit = {},
        .allocInitWithCoder = {}};
    return cls;
}

const objc::Class& NSData::classObject() {
    static const objc::Class cls{.name = "NSData",
                                 .superclass = &NSObject::classObject(),
                                 .instanceMethods = {"length", "bytes"},
                                 .protocols = {"NSCopying", "NSSecureCoding"},
                                 .allocInit = {},
                                 .allocInitWithCoder = {}};
    return cls;
}
