#include "RunLoop.h"

#include <atomic>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {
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
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

bool RunLoop::hasPendingTasks() const {
    std::lock_guard lock(mutex_);
    return !tasks_.empty();
}

std::uint64_t RunLoop::addBeforeWaitingObserver(std::function<void()> observer) {
    if (!observer) throw std::invalid_argument("RunLoop::addBeforeWaitingObserver: empty observer");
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
        turn.swap(tasks_);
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
        if (!hasPendingTasks()) break;
    }
    return turns;
}
