#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

// The main thread's run loop. One turn runs the tasks that were queued when
// the turn began (tasks they post wait for a later turn) and the timers due by
// then, then the observers that run before the loop would wait (view updates
// are flushed there). Any thread may post; turns, timers and observers belong
// to the main thread.
//
// The loop keeps its own clock for timers (movie playback runs on it). A loop
// starts on simulated time, which only `advanceTime` moves, so that tests and
// the console see the same frames every time; the window's loop follows the
// real clock. On simulated time, settling also waits for work that another
// thread announced with `beginExternalWork` (a movie decoding the frame that
// the new time shows), so a settled loop never depends on how fast that was.
class RunLoop {
  public:
    static RunLoop& main();
    // Tests and the simulator may run with a fresh loop; null restores the default one.
    static void setMain(RunLoop* loop);

    void post(std::function<void()> task); // an empty task: std::invalid_argument
    bool hasPendingTasks() const;

    std::uint64_t addBeforeWaitingObserver(std::function<void()> observer); // empty: std::invalid_argument
    void removeObserver(std::uint64_t token);

    // One turn. Returns true when it ran any task. When a task throws, the turn's
    // tasks not yet run stay queued, ahead of newer ones, and the exception goes on.
    bool runOnce();
    // Turns until no task is queued and no timer due after the observers ran
    // (bounded, so a task that keeps posting cannot hang the caller); on
    // simulated time also until announced external work has ended. Returns the
    // turns taken.
    int runUntilIdle(int maxTurns = 10000);

    // The loop's clock, in seconds from its start.
    double now() const;
    void useRealTime(bool real);
    bool usesRealTime() const { return realTime_; }
    // Moves simulated time on; real time and negative amounts leave it alone.
    void advanceTime(double seconds);

    // A task that runs in the first turn at or after `at` (loop time). Timers
    // due in the same turn run in the order of their times, then as added.
    std::uint64_t addTimer(double at, std::function<void()> task); // empty: std::invalid_argument
    void cancelTimer(std::uint64_t token);
    std::optional<double> nextTimer() const; // when the earliest timer is due

    // Any thread: work elsewhere that will post its result to this loop. Each
    // begin is matched by one end, made after the result was posted.
    void beginExternalWork();
    void endExternalWork();

  private:
    using Steady = std::chrono::steady_clock;
    bool timerDue() const;
    bool waitForExternalWork();

    mutable std::mutex mutex_; // guards tasks_ and external_
    std::condition_variable changed_;
    std::deque<std::function<void()>> tasks_;
    int external_ = 0;
    bool realTime_ = false;
    double simulated_ = 0;        // simulated time, or the time when real time took over
    Steady::time_point realFrom_; // when real time took over
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> timers_;
    std::map<std::uint64_t, double> timerTimes_;
    std::uint64_t nextTimerToken_ = 1;
    std::map<std::uint64_t, std::function<void()>> observers_;
    std::uint64_t nextToken_ = 1;
};
