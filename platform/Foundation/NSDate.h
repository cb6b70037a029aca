#pragma once
#include "Clock.h"
#include "objc/NSObject.h"

#include <memory>

// A moment. Property lists count from the reference date (2001-01-01 UTC), the
// clock from 1970: a date keeps the count it was made from, so that neither form
// loses bits to the conversion.
class NSDate : public NSObject {
  public:
    static constexpr double secondsFrom1970ToReferenceDate = 978307200.0;

    // Now, read from the current clock.
    static std::shared_ptr<NSDate> date() { return dateWithTimeIntervalSince1970(Clock::current().now()); }
    static std::shared_ptr<NSDate> dateWithTimeIntervalSince1970(double seconds) {
        return std::make_shared<NSDate>(seconds, Epoch::unix1970);
    }
    static std::shared_ptr<NSDate> dateWithTimeIntervalSinceReferenceDate(double seconds) {
        return std::make_shared<NSDate>(seconds, Epoch::reference2001);
    }

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    double timeIntervalSince1970() const {
        return epoch_ == Epoch::unix1970 ? seconds_ : seconds_ + secondsFrom1970ToReferenceDate;
    }
    double timeIntervalSinceReferenceDate() const {
        return epoch_ == Epoch::reference2001 ? seconds_ : seconds_ - secondsFrom1970ToReferenceDate;
    }

    enum class Epoch { unix1970, reference2001 };
    NSDate(double seconds, Epoch epoch) : seconds_(seconds), epoch_(epoch) {}

  private:
    double seconds_;
    Epoch epoch_;
};
