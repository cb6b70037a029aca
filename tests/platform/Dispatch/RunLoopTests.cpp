#include "Dispatch/DispatchQueue.h"
#include "Dispatch/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each test runs on its own loop, installed as the main one.
class RunLoopTest : public testing::Test {
  protected:
    void SetUp() override { RunLoop::setMain(&loop); }
    void TearDown() override { RunLoop::setMain(nullptr); }

    RunLoop loop;
    std::vector<std::string> log;
};

TEST_F(RunLoopTest, TasksRunInTheOrderPosted) {
    for (int i = 0; i < 5; ++i)
        DispatchQueue::main().async([this, i] { log.push_back(std::to_string(i)); });
    EXPECT_TRUE(log.empty()) << "async never runs inside the call that posts";
    EXPECT_TRUE(loop.runOnce());
    EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_FALSE(loop.runOnce());
}

TEST_F(RunLoopTest, TaskPostedByATaskWaitsForTheNextTurn) {
    DispatchQueue::main().async([this] {
        log.push_back("outer");
        DispatchQueue::main().async([this] { log.push_back("inner"); });
    });
    DispatchQueue::main().async([this] { log.push_back("sibling"); });

    loop.runOnce();
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "sibling"}));
    EXPECT_TRUE(loop.hasPendingTasks());
    loop.runOnce();
    EXPECT_EQ(log.back(), "inner");
}

TEST_F(RunLoopTest, ObserversRunAfterEveryTaskOfTheTurn) {
    loop.addBeforeWaitingObserver([this] { log.push_back("observer A"); });
    loop.addBeforeWaitingObserver([this] { log.push_back("observer B"); });
    loop.post([this] {
        log.push_back("task 1");
        loop.post([this] { log.push_back("task of next turn"); });
    });
    loop.post([this] { log.push_back("task 2"); });

    loop.runOnce();
    EXPECT_EQ(log, (std::vector<std::string>{"task 1", "task 2", "observer A", "observer B"}));
}

TEST_F(RunLoopTest, ObserverThatRemovesItselfRunsOnce) {
    std::uint64_t token = 0;
    int calls = 0;
    token = loop.addBeforeWaitingObserver([&] {
        ++calls;
        loop.removeObserver(token);
    });
    loop.runOnce();
    loop.runOnce();
    EXPECT_EQ(calls, 1);
}

TEST_F(RunLoopTest, RunUntilIdleSettlesWorkThatObserversSchedule) {
    // A view update flushed by an observer may schedule one more task.
    bool scheduled = false;
    loop.addBeforeWaitingObserver([&] {
        if (!scheduled) loop.post([this] { log.push_back("follow-up"); });
        scheduled = true;
    });
    loop.post([this] { log.push_back("first"); });
    EXPECT_EQ(loop.runUntilIdle(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "follow-up"}));
    EXPECT_FALSE(loop.hasPendingTasks());
}

TEST_F(RunLoopTest, RunUntilIdleIsBoundedWhenATaskKeepsReposting) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        loop.post(again);
    };
    loop.post(again);
    EXPECT_EQ(loop.runUntilIdle(50), 50);
    EXPECT_EQ(runs, 50);
    EXPECT_TRUE(loop.hasPendingTasks());
}

TEST_F(RunLoopTest, EmptyTaskIsRefusedWhenPosted) {
    EXPECT_THROW(DispatchQueue::main().async({}), std::invalid_argument);
    EXPECT_THROW(loop.addBeforeWaitingObserver({}), std::invalid_argument);
    EXPECT_FALSE(loop.hasPendingTasks());
}

TEST_F(RunLoopTest, TasksAfterOneThatThrowsAreKeptForTheNextTurn) {
    loop.post([this] { log.push_back("a"); });
    loop.post([] { throw std::runtime_error("task failed"); });
    loop.post([this] { log.push_back("b"); });
    EXPECT_THROW(loop.runOnce(), std::runtime_error);
    loop.post([this] { log.push_back("posted later"); });
    loop.runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "posted later"}));
}

TEST_F(RunLoopTest, TasksPostedFromOtherThreadsWhileTheLoopTurnsAllRun) {
    constexpr int threads = 4, perThread = 500;
    int runs = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < perThread; ++i)
                DispatchQueue::main().async([&runs] { ++runs; });
            ++finished;
        });
    while (finished < threads)
        loop.runOnce();
    for (auto& poster : posters)
        poster.join();
    loop.runUntilIdle();
    EXPECT_EQ(runs, threads * perThread);
}

} // namespace
