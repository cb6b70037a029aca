#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

// The main thread's run loop. One turn runs the tasks that were queued when
// the turn began (tasks they post wait for a later turn), then the observers
// that run before the loop would wait (view updates are flushed there).
// Any thread may post; turns and observers belong to the main thread.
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
    // Turns until no task is queued after the observers ran (bounded, so a task
    // that keeps posting cannot hang the caller). Returns the turns taken.
    int runUntilIdle(int maxTurns = 10000);

  private:
    mutable std::mutex mutex_; // guards tasks_
    std::deque<std::function<void()>> tasks_;
    std::map<std::uint64_t, std::function<void()>> observers_;
    std::uint64_t nextToken_ = 1;
};
