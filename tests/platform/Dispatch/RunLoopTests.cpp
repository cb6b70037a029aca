/*
 * Tests the run loop and the main dispatch queue that posts onto it: tasks run in turns, observers
 * run at the end of each turn, timers fire by the loop's clock, and runUntilIdle repeats turns up
 * to a limit. The fixture installs a fresh loop as the main one before each test and removes it
 * after, so tasks sent through DispatchQueue::main() are run by that loop. Most tests record what
 * ran in `log` and compare its order.
 */
#include "Dispatch/DispatchQueue.h"
#include "Dispatch/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each test runs on its own loop, installed as the main one.
class RunLoopTest : public testing::Test {
  protected:
    // Installed before the test body posts anything, so main() finds this loop.
    void SetUp() override { RunLoop::setMain(&loop); }
    void TearDown() override { RunLoop::setMain(nullptr); }

    RunLoop loop;
    std::vector<std::string> log;
};

TEST_F(RunLoopTest, TasksRunInTheOrderPosted) {
    for (int i = 0; i < 5; ++i)
        DispatchQueue::main().async([this, i] { log.push_back(std::to_string(i)); });
    EXPECT_TRUE(log.empty()) << "async never runs inside the call that posts";
    // A single turn runs all five tasks and reports true; a second turn has nothing and reports
    // false.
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

    // A turn runs only what was queued when it began, so the task posted by "outer" waits for the
    // next turn, after "sibling".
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
    // Observers run once, after the turn's last task, in the order added; the task posted during
    // the turn is not run before them.
    EXPECT_EQ(log, (std::vector<std::string>{"task 1", "task 2", "observer A", "observer B"}));
}

TEST_F(RunLoopTest, ObserverThatRemovesItselfRunsOnce) {
    std::uint64_t token = 0;
    int calls = 0;
    // The token is captured by reference, so it holds the real value by the time the observer
    // first runs; removing itself inside the call takes effect from the next turn.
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
        // The flag makes the observer post only once; posting every turn would keep the loop from
        // ever going idle.
        if (!scheduled) loop.post([this] { log.push_back("follow-up"); });
        scheduled = true;
    });
    loop.post([this] { log.push_back("first"); });
    // Expects 2: the first task, and then the follow-up the observer posted after that turn.
    EXPECT_EQ(loop.runUntilIdle(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "follow-up"}));
    EXPECT_FALSE(loop.hasPendingTasks());
}

TEST_F(RunLoopTest, RunUntilIdleIsBoundedWhenATaskKeepsReposting) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        // The function captures itself by reference and posts itself again each time, so the queue
        // is never empty.
        loop.post(again);
    };
    loop.post(again);
    // The limit of 50 stops the loop with work still pending.
    EXPECT_EQ(loop.runUntilIdle(50), 50);
    EXPECT_EQ(runs, 50);
    EXPECT_TRUE(loop.hasPendingTasks());
}

TEST_F(RunLoopTest, EmptyTaskIsRefusedWhenPosted) {
    // An empty function is refused with invalid_argument and nothing is queued.
    EXPECT_THROW(DispatchQueue::main().async({}), std::invalid_argument);
    EXPECT_THROW(loop.addBeforeWaitingObserver({}), std::invalid_argument);
    EXPECT_FALSE(loop.hasPendingTasks());
}

TEST_F(RunLoopTest, TasksAfterOneThatThrowsAreKeptForTheNextTurn) {
    loop.post([this] { log.push_back("a"); });
    loop.post([] { throw std::runtime_error("task failed"); });
    loop.post([this] { log.push_back("b"); });
    // The throw leaves runOnce after "a"; "b" stays queued and runs on the next turn, ahead of the
    // later task.
    EXPECT_THROW(loop.runOnce(), std::runtime_error);
    loop.post([this] { log.push_back("posted later"); });
    loop.runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "posted later"}));
}

// Four threads post 500 tasks each while this thread turns the loop; runs is changed only by tasks
// on the loop's thread, so it can be a plain int, while finished is atomic.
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
    // Turns until every poster is done; after the joins, runUntilIdle runs whatever was posted
    // after the last turn.
    while (finished < threads)
        loop.runOnce();
    for (auto& poster : posters)
        poster.join();
    loop.runUntilIdle();
    EXPECT_EQ(runs, threads * perThread);
}

// Timers run once the loop's clock has reached them, earliest first, never
// before; on simulated time only advanceTime moves that clock.
TEST_F(RunLoopTest, TimersRunWhenSimulatedTimeReachesThem) {
    // Timers are added out of time order, two at the same time, and one cancelled with its token
    // right after it is added.
    for (auto [at, name] : std::vector<std::pair<double, std::string>>{{2.0, "at 2"},
                                                                       {0.5, "at 0.5"},
                                                                       {1.0, "at 1 (first)"},
                                                                       {1.0, "at 1 (second)"},
                                                                       {3.0, "cancelled"}})
        if (auto token = loop.addTimer(at, [this, name = name] { log.push_back(name); }); name == "cancelled")
            loop.cancelTimer(token);
    struct Step {
        double advance;
        std::vector<std::string> ran;
    };
    // The clock moves in steps: 0, 0.25, 0.5, then the -5 changes nothing, then 1.0 fires both
    // timers at 1 in the order added, 1.75 fires nothing, 2.0 fires, and 12 fires nothing since
    // the 3 s timer was cancelled.
    for (const Step& step : std::vector<Step>{{0, {}},
                                              {0.25, {}},
                                              {0.25, {"at 0.5"}},
                                              {-5, {}}, // the loop's clock never goes back
                                              {0.5, {"at 1 (first)", "at 1 (second)"}},
                                              {0.75, {}},
                                              {0.25, {"at 2"}},
                                              {10, {}}}) {
        log.clear();
        loop.advanceTime(step.advance);
        loop.runUntilIdle();
        EXPECT_EQ(log, step.ran) << "at " << loop.now();
    }
    // Every timer has fired or been cancelled, so none is left.
    EXPECT_EQ(loop.nextTimer(), std::nullopt);
    EXPECT_THROW(loop.addTimer(1, {}), std::invalid_argument);
}

// Settling waits for announced work on another thread, so what it posts has
// run by the time runUntilIdle returns. The worker only starts after the
// loop's first turn, so the loop must really wait for it.
TEST_F(RunLoopTest, SimulatedTimeSettlesOnlyAfterAnnouncedWorkHasPostedItsResult) {
    // A latch of one holds the worker back until the loop's first turn has run.
    std::latch started{1};
    // Announced before anything is posted, so runUntilIdle waits even after the queue has emptied.
    loop.beginExternalWork();
    loop.post([&] { started.count_down(); });
    std::thread worker([&] {
        started.wait();
        loop.post([this] { log.push_back("result"); });
        // Ended only after the post, so the result is queued before the loop stops waiting.
        loop.endExternalWork();
    });
    loop.runUntilIdle();
    worker.join();
    EXPECT_EQ(log, std::vector<std::string>{"result"});
}

// The window's loop does not wait on other threads, and its clock goes on from the simulated time.
TEST_F(RunLoopTest, RealTimeNeitherWaitsForExternalWorkNorGoesBack) {
    loop.advanceTime(5);
    loop.beginExternalWork(); // never ended
    loop.useRealTime(true);
    // The switch to real time keeps the clock at 5 or later.
    EXPECT_GE(loop.now(), 5);
    loop.advanceTime(100);
    // On real time advanceTime has no effect, so the extra 100 s do not show.
    EXPECT_LT(loop.now(), 100) << "real time is not moved by hand";
    // Returns 1 instead of waiting on the external work that was never ended.
    EXPECT_EQ(loop.runUntilIdle(), 1);
    // Back on simulated time, ending the work balances the earlier begin before TearDown.
    loop.useRealTime(false);
    loop.endExternalWork();
}

} // namespace
