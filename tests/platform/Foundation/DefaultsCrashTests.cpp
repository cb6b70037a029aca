/*
 * Kills a separate writer process at random moments during its writes and checks what it leaves
 * behind. The store must always parse, hold a consistent state and never go back to a smaller
 * count, and no temporary file may remain beside it. Writer spawns the helper with its standard
 * output on a pipe, waits for its ready line, and kills and reaps it when dropped. The test seeds
 * the store once, then repeats thirty rounds of spawn, short random wait, kill, read back and
 * check.
 */
#include "DefaultsWriterPayload.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using namespace testsupport;
namespace fs = std::filesystem;

// The writer, started with its output on a pipe; killed (if still running) when dropped.
class Writer {
  public:
    // The child gets the pipe's write end as stdout and closes its read end; the parent closes its
    // own write end so the pipe reports end-of-file once the child dies, and keeps the read end as
    // output_.
    explicit Writer(const fs::path& store) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string program = QB_DEFAULTS_WRITER, file = store.string();
        char* argv[] = {program.data(), file.data(), nullptr};
        int status = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        output_ = fds[0];
        if (status != 0) throw std::runtime_error("cannot start " + program);
    }
    ~Writer() {
        kill();
        ::close(output_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // True once the writer said "ready", false if it did not within the time.
    bool waitUntilReady(std::chrono::milliseconds limit) {
        pollfd p{output_, POLLIN, 0};
        char buffer[16];
        // Ready means poll saw input within the limit and the read returned at least one byte; the
        // bytes are not checked, and a writer that exits without writing gives a read of zero and
        // so false.
        return ::poll(&p, 1, static_cast<int>(limit.count())) == 1 &&
               ::read(output_, buffer, sizeof buffer) > 0;
    }

    void kill() {
        // pid_ is set to -1 after the first kill, so the destructor does nothing when the test
        // already killed the writer; waitpid reaps the child so no zombie remains.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int output_ = -1;
};

TEST(DefaultsCrash, StoreIsWholeWhereverTheWriterIsKilled) {
    TempFolder home;
    fs::path file = NSUserDefaults::preferencesFile(home.path(), "org.quillbarrow.crash");
    {
        NSUserDefaults seed(file);
        writerpayload::writeRound(seed, 0);
    }
    // Kill delays are drawn from 0 to 20 ms after the writer reports ready.
    std::mt19937 random(20240613); // fixed: a failure repeats
    std::uniform_int_distribution<int> delayMs(0, 20);
    std::int64_t lastCount = 0;

    for (int round = 0; round < 30; ++round) {
        {
            Writer writer(file);
            ASSERT_TRUE(writer.waitUntilReady(std::chrono::seconds(60))) << "round " << round;
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        }
        // A store that does not parse makes NSUserDefaults print a warning on stderr, so an empty
        // capture shows the file was read whole.
        testing::internal::CaptureStderr();
        NSUserDefaults readBack(file);
        std::string warning = testing::internal::GetCapturedStderr();
        ASSERT_EQ(warning, "") << "round " << round << ": the file did not parse";
        EXPECT_EQ(entries(file.parent_path()), std::vector<std::string>{file.filename()})
            << "round " << round << ": the killed writer's temporary file is removed";

        std::int64_t count = -1;
        std::string problem = writerpayload::checkState(readBack, count);
        ASSERT_EQ(problem, "") << "round " << round;
        // Each new writer continues from the state the last kill left, so counts never fall across
        // rounds; a smaller count means an older file came back.
        EXPECT_GE(count, lastCount) << "round " << round << ": an older state came back";
        lastCount = count;
    }
    // The last count read is recorded as a test property, showing how many rounds finished across
    // all kills.
    RecordProperty("rounds_written", std::to_string(lastCount));
    EXPECT_GT(lastCount, 0) << "no write finished before a kill: the test proved nothing";
}

} // namespace
