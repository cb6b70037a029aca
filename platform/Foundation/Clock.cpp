/*
 * Keeps the installed clock in a mutex-guarded shared pointer and falls back to a static system
 * clock when none is installed. The simulated clock adds its offset to its fixed start or, without
 * one, to the live system time.
 */
#include "Clock.h"

#include <chrono>
#include <mutex>

namespace {
struct Installed {
    std::mutex mutex;
    std::shared_ptr<Clock> clock;
};

Installed& installed() {
    static Installed i;
    return i;
}
} // namespace

double SystemClock::now() const {
    using Seconds = std::chrono::duration<double>;
    // Fractional seconds since the Unix epoch.
    return std::chrono::duration_cast<Seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double SimulatedClock::now() const {
    return (start_ ? *start_ : SystemClock().now()) + offset_;
}

Clock& Clock::current() {
    static SystemClock system;
    auto& i = installed();
    std::lock_guard lock(i.mutex);
    return i.clock ? *i.clock : system;
}

void Clock::setCurrent(std::shared_ptr<Clock> clock) {
    auto& i = installed();
    std::lock_guard lock(i.mutex);
    i.clock = std::move(clock);
}
