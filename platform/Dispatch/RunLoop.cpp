/*
 * Runs the main loop. Posted tasks go into a mutex-guarded deque that any thread may fill, while
 * timers and observers sit in unguarded maps used only by the main thread. Each runOnce takes the
 * whole queue and adds every timer due by the loop clock. It runs those in that order, then calls
 * the before-waiting observers. runUntilIdle repeats turns while work is pending, and on simulated
 * time it also blocks on the condition variable while other threads have announced work. The clock
 * reads simulated_ alone, or simulated_ plus the steady time since realFrom_ once real time is on.
 */
#include "RunLoop.h"

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {
// Announced work that has not ended by then is taken as lost rather than hanging the loop.
constexpr std::chrono::seconds externalWorkPatience{20};

// The pointer is atomic, so setMain and main may run on different threads without a lock; null
// selects the function-local fallback loop.
std::atomic<RunLoop*>& installed() {
    static std::atomic<RunLoop*> loop{nullptr};
    return loop;
}
} // namespace

RunLoop& RunLoop::main() {
    static RunLoop fallback;
    RunLoop* loop = installed().load();
    return loop ? *loop : fallback;
}

void RunLoop::setMain(RunLoop* loop) {
    installed().store(loop);
}

void RunLoop::post(std::function<void()> task) {
    // Refused here, where the mistake is, rather than when the turn calls it.
    if (!task) throw std::invalid_argument("RunLoop::post: empty task");
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    // Notified after the lock is released; this wakes waitForExternalWork, whose predicate treats
    // a non-empty queue as a reason to stop waiting.
    changed_.notify_all();
}

bool RunLoop::hasPendingTasks() const {
    std::lock_guard lock(mutex_);
    return !tasks_.empty();
}

std::uint64_t RunLoop::addBeforeWaitingObserver(std::function<void()> observer) {
    if (!observer) throw std::invalid_argument("RunLoop::addBeforeWaitingObserver: empty observer");
    // Tokens start at 1 and only grow, so a token is never reused and removing a stale one erases
    // nothing.
    auto token = nextToken_++;
    observers_.emplace(token, std::move(observer));
    return token;
}

void RunLoop::removeObserver(std::uint64_t token) {
    observers_.erase(token);
}

bool RunLoop::runOnce() {
    std::deque<std::function<void()>> turn;
    {
        std::lock_guard lock(mutex_);
        // The swap takes exactly the tasks queued before the turn; tasks they post land in the
        // emptied tasks_ and wait for the next turn.
        turn.swap(tasks_);
    }
    double time = now();
    // Keys are (time, token), so due timers come out earliest first, and at equal times by token,
    // which is the order they were added.
    while (!timers_.empty() && timers_.begin()->first.first <= time) {
        auto due = timers_.begin();
        // Dropping the token here makes a later cancelTimer for a fired timer a no-op.
        timerTimes_.erase(due->first.second);
        turn.push_back(std::move(due->second));
        timers_.erase(due);
    }
    bool ran = !turn.empty();
    while (!turn.empty()) {
        auto task = std::move(turn.front());
        turn.pop_front();
        try {
            task();
        } catch (...) {
            // The tasks this turn did not reach stay queued, ahead of newer ones.
            std::lock_guard lock(mutex_);
            tasks_.insert(tasks_.begin(), std::make_move_iterator(turn.begin()),
                          std::make_move_iterator(turn.end()));
            throw;
        }
    }
    // Observers may remove themselves while running: walk a snapshot of tokens.
    std::vector<std::uint64_t> tokens;
    for (auto& [token, _] : observers_)
        tokens.push_back(token);
    for (auto token : tokens) {
        auto it = observers_.find(token);
        if (it == observers_.end()) continue;
        // A copy, so the callable stays alive even if it removes itself while running.
        auto observer = it->second;
        observer();
    }
    return ran;
}

int RunLoop::runUntilIdle(int maxTurns) {
    int turns = 0;
    while (turns < maxTurns) {
        runOnce();
        ++turns;
        // Checked after the turn because its tasks and observers may have posted again; the turn
        // counts even when nothing ran.
        if (hasPendingTasks() || timerDue()) continue;
        if (!realTime_ && waitForExternalWork()) continue;
        break;
    }
    return turns;
}

bool RunLoop::waitForExternalWork() {
    std::unique_lock lock(mutex_);
    if (external_ == 0) return false;
    // Wakes on a posted task or when all announced work has ended. After 20 s the count is zeroed
    // so later settling does not wait on it again; true either way, so the caller takes another
    // turn.
    if (!changed_.wait_for(lock, externalWorkPatience,
                           [this] { return !tasks_.empty() || external_ == 0; })) {
        std::fprintf(stderr, "warning: work announced to the run loop did not end; going on without it\n");
        external_ = 0;
    }
    return true;
}

void RunLoop::beginExternalWork() {
    std::lock_guard lock(mutex_);
    ++external_;
}

void RunLoop::endExternalWork() {
    {
        std::lock_guard lock(mutex_);
        // Clamped so a surplus end, or one arriving after the timeout reset, cannot go negative.
        if (external_ > 0) --external_;
    }
    changed_.notify_all();
}

double RunLoop::now() const {
    if (!realTime_) return simulated_;
    // For example, simulated_ 5 with real time taken over 2.5 s ago reads 7.5.
    return simulated_ + std::chrono::duration<double>(Steady::now() - realFrom_).count();
}

void RunLoop::useRealTime(bool real) {
    if (real == realTime_) return;
    // If the clock reads 7.5 when switching, it reads 7.5 in the new mode too, so it never jumps.
    simulated_ = now(); // the clock goes on from where it stands
    realFrom_ = Steady::now();
    realTime_ = real;
}

void RunLoop::advanceTime(double seconds) {
    if (!realTime_ && seconds > 0) simulated_ += seconds;
}

std::uint64_t RunLoop::addTimer(double at, std::function<void()> task) {
    if (!task) throw std::invalid_argument("RunLoop::addTimer: empty task");
    auto token = nextTimerToken_++;
    // Equal times are allowed; the token keeps each key unique.
    timers_.emplace(std::pair{at, token}, std::move(task));
    timerTimes_.emplace(token, at);
    return token;
}

void RunLoop::cancelTimer(std::uint64_t token) {
    auto it = timerTimes_.find(token);
    if (it == timerTimes_.end()) return;
    // The exact key is rebuilt from timerTimes_; unknown or already fired tokens returned early
    // above.
    timers_.erase(std::pair{it->second, token});
    timerTimes_.erase(it);
}

std::optional<double> RunLoop::nextTimer() const {
    if (timers_.empty()) return std::nullopt;
    return timers_.begin()->first.first;
}

bool RunLoop::timerDue() const {
    return !timers_.empty() && timers_.begin()->first.first <= now();
}
