/*
 * Declares NSNull, whose null() returns one shared instance per process.
 */
#pragma once
#include "objc/NSObject.h"

class NSNull : public NSObject {
  public:
    static std::shared_ptr<NSNull> null();
    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }
};
