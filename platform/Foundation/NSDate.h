#pragma once
#include "Clock.h"

// A moment, read from the current clock when made with `date()`.
class NSDate {
  public:
    static NSDate date() { return NSDate(Clock::current().now()); }
    explicit NSDate(double secondsSince1970) : seconds_(secondsSince1970) {}
    double timeIntervalSince1970() const { return seconds_; }

  private:
    double seconds_;
};
