#pragma once
#include <objc/NSObject.h>

class UIResponder : public NSObject {
  public:
    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }
};
