#include "RunLoop.h"
#include "DispatchQueue.h"

#include <utility>
#include <vector>

namespace {
RunLoop*& installed() {
    static RunLoop* loop = nullptr;
    return loop;
}
} // namespace

RunLoop& RunLoop::main() {
    static RunLoop fallback;
    RunLoop* loop = installed();
    return loop ? *loop : fallback;
}

void RunLoop::setMain(RunLoop* loop) { installed() = loop; }

void RunLoop::post(std::function<void()> task) { tasks_.push_back(std::move(task)); }

std::uint64_t RunLoop::addBeforeWaitingObserver(std::function<void()> observer) {
    auto token = nextToken_++;
    observers_.emplace(token, std::move(observer));
    return token;
}

void RunLoop::removeObserver(std::uint64_t token) { observers_.erase(token); }

bool RunLoop::runOnce() {
    std::deque<std::function<void()>> turn;
    turn.swap(tasks_);
    bool ran = !turn.empty();
    for (auto& task : turn) task();
    // Observers may remove themselves while running: walk a snapshot of tokens.
    std::vector<std::uint64_t> tokens;
    for (auto& [token, _] : observers_) tokens.push_back(token);
    for (auto token : tokens) {
        auto it = observers_.find(token);
        if (it != observers_.end()) {
            auto observer = it->second;
            observer();
        }
    }
    return ran;
}

int RunLoop::runUntilIdle(int maxTurns) {
    int turns = 0;
    do {
        runOnce();
        ++turns;
    } while (!tasks_.empty() && turns < maxTurns);
    return turns;
}

DispatchQueue& DispatchQueue::main() {
    static DispatchQueue queue;
    return queue;
}

void DispatchQueue::async(std::function<void()> task) { RunLoop::main().post(std::move(task)); }
