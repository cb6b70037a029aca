/*
 * Checks the clock that time readers go through. A SimulatedClock given a start reports that time
 * and moves only through advance. One given no start follows the system clock plus the total it
 * was advanced. Clock::setCurrent changes the clock that Clock::current and NSDate::date read
 * until nullptr restores the system clock.
 */
#include "Foundation/Clock.h"
#include "Foundation/NSDate.h"

#include <gtest/gtest.h>

namespace {

TEST(SimulatedClock, StartsWhereToldAndMovesOnlyByAdvanceEitherWay) {
    SimulatedClock clock(1000.0);
    EXPECT_EQ(clock.now(), 1000.0);
    clock.advance(90);
    EXPECT_EQ(clock.now(), 1090.0);
    clock.advance(-30);
    EXPECT_EQ(clock.now(), 1060.0);
}

TEST(SimulatedClock, WithoutStartFollowsTheSystemClockShifted) {
    SimulatedClock clock(std::nullopt);
    clock.advance(3600);
    // Sampling the system clock on both sides brackets the shifted reading, since the exact moment
    // inside now() cannot be known.
    double before = SystemClock().now();
    double shifted = clock.now();
    double after = SystemClock().now();
    EXPECT_GE(shifted, before + 3600);
    EXPECT_LE(shifted, after + 3600);
}

TEST(Clock, CurrentIsTheSystemClockUnlessOneIsInstalled) {
    auto simulated = std::make_shared<SimulatedClock>(1700000000.0);
    Clock::setCurrent(simulated);
    simulated->advance(5);
    EXPECT_EQ(Clock::current().now(), 1700000005.0);
    EXPECT_EQ(NSDate::date()->timeIntervalSince1970(), 1700000005.0);

    Clock::setCurrent(nullptr);
    double before = SystemClock().now();
    double now = NSDate::date()->timeIntervalSince1970();
    EXPECT_GE(now, before);
    EXPECT_LE(now, SystemClock().now());
}

} // namespace
