#pragma once
#include "objc/NSObject.h"

#include <cstdint>

// A number or a Boolean, as property lists and messages carry them.
class NSNumber : public NSObject {
  public:
    enum class Kind { integer, real, boolean };

    static std::shared_ptr<NSNumber> numberWithLongLong(std::int64_t v);
    static std::shared_ptr<NSNumber> numberWithDouble(double v);
    static std::shared_ptr<NSNumber> numberWithBool(bool v);

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    Kind kind() const { return kind_; }
    std::int64_t longLongValue() const;
    double doubleValue() const;
    bool boolValue() const;

    NSNumber(Kind kind, std::int64_t i, double d) : kind_(kind), integer_(i), real_(d) {}

  private:
    Kind kind_;
    std::int64_t integer_;
    double real_;
};
