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
    // Values above INT64_MAX are kept as unsigned (property lists can hold them);
    // smaller ones make a plain integer.
    static std::shared_ptr<NSNumber> numberWithUnsignedLongLong(std::uint64_t v);

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    Kind kind() const { return kind_; }
    std::int64_t longLongValue() const;
    double doubleValue() const;
    bool boolValue() const;
    // An integer above INT64_MAX; its longLongValue is the same 64 bits read as signed.
    bool isUnsigned() const { return unsigned_; }
    std::uint64_t unsignedLongLongValue() const { return static_cast<std::uint64_t>(longLongValue()); }

    NSNumber(Kind kind, std::int64_t i, double d) : kind_(kind), integer_(i), real_(d) {}

  private:
    Kind kind_;
    std::int64_t integer_;
    double real_;
    bool unsigned_ = false;
};
