#pragma once
#include <memory>
#include <optional>

// Where the current time comes from. The simulator installs a clock it can
// start at a given moment and move; everything else reads `Clock::current()`.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double now() const = 0; // seconds since 1970

    static Clock& current();
    static void setCurrent(std::shared_ptr<Clock> clock); // null restores the system clock
};

class SystemClock final : public Clock {
  public:
    double now() const override;
};

// The simulator's clock: fixed at a given start and moved only by `advance`,
// or, with no start, the system clock shifted by what `advance` added.
// `advance` may go back.
class SimulatedClock final : public Clock {
  public:
    explicit SimulatedClock(std::optional<double> start) : start_(start) {}
    double now() const override;
    void advance(double seconds) { offset_ += seconds; }

  private:
    std::optional<double> start_;
    double offset_ = 0;
};
