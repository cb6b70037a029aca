// The console drives playback with the simulated clock: the same commands
// give the same picture, byte for byte, in a new process each time.
#include "MovieFiles.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// Runs the app's console on a fresh data folder; the lines it printed.
std::vector<std::string> console(const TempFolder& home, const std::string& commands) {
    // A fixed --now makes every run start from the same clock, so output can be compared across
    // processes.
    auto result = runProcess(appExecutable(),
                             {"--console", "--home", home.path().string(), "--now", "1700000000"}, commands);
    EXPECT_EQ(result.status, 0) << result.err;
    // A failed status is recorded, but the printed lines are still returned.
    return splitLines(result.out);
}

// Searches a dump's JSON tree for a "player" object. A later match in depth-first order replaces
// an earlier one, and null is returned when there is none.
nlohmann::json playerIn(const std::string& dumpLine) {
    nlohmann::json found;
    // The lambda takes itself as a parameter so that it can recurse.
    auto visit = [&](auto& self, const nlohmann::json& node) -> void {
        if (node.contains("player")) found = node["player"];
        if (node.contains("children"))
            for (auto& child : node["children"])
                self(self, child);
    };
    visit(visit, nlohmann::json::parse(dumpLine));
    return found;
}

TEST(ConsolePlayback, TheSameTimeShowsTheSameFrameEveryTime) {
    TempFolder folder;
    // Each snapshot runs in its own process with a fresh home, so two calls share nothing but the
    // command text.
    auto snapshotAt = [&](double seconds, const std::string& name) {
        TempFolder home;
        auto path = folder.path() / name;
        auto lines = console(home, "tap Play Video\nadvance " + std::to_string(seconds) + "\nsnapshot " +
                                       path.string() + "\ndump\n");
        // snapshot prints nothing, so the dump's line is the only one.
        EXPECT_EQ(lines.size(), 1u) << "only the dump, no error";
        if (!lines.empty()) {
            auto player = playerIn(lines.back());
            EXPECT_NEAR(player["time"].get<double>(), seconds, 1e-3);
            EXPECT_EQ(player["playing"], true);
        }
        return readFile(path);
    };
    std::string first = snapshotAt(1.5, "first.png");
    // The same time gives the same bytes.
    EXPECT_EQ(snapshotAt(1.5, "again.png"), first);
    EXPECT_NE(snapshotAt(4.0, "later.png"), first) << "the movie moved on";
}

TEST(ConsolePlayback, DumpReportsTheMoviesTimeDurationAndPlaying) {
    TempFolder home;
    // Dumps once before any tap, then again after pausing at 2.25 s and waiting 5 s more.
    auto lines = console(home, "dump\ntap Play Video\nadvance 2.25\ntap Pause Video\nadvance 5\ndump\n");
    ASSERT_EQ(lines.size(), 2u);
    auto before = playerIn(lines[0]), after = playerIn(lines[1]);
    EXPECT_EQ(before["status"], "ready");
    EXPECT_EQ(before["time"], 0.0);
    EXPECT_EQ(before["playing"], false);
    EXPECT_EQ(before["duration"], 15.0);
    EXPECT_EQ(after["time"], 2.25) << "paused at 2.25 s, the clock went on";
    EXPECT_EQ(after["playing"], false);
}

} // namespace
