// The player view on the app's movie, driven by the run loop's simulated
// clock: which picture shows at which time, the controls and their labels.
#include "PlayerFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The time of the picture on screen at `time`, by the movie's frame rate.
double frameTimeAt(double time, double rate) {
    // Floors time times rate to the index of the picture showing, then turns it back into seconds;
    // the 1e-6 keeps an exact frame boundary such as 1.5 s at 30 fps from rounding down to 44.999…
    // and giving frame 44 instead of 45.
    return std::floor(time * rate + 1e-6) / rate;
}

TEST(VideoPlayer, BeforePlayingShowsTheFirstPictureWithTheControlsHidden) {
    PlayerFixture screen(bundledMovie());
    ReferenceFrames reference;
    auto player = screen.dumped();
    EXPECT_EQ(player["status"], "ready");
    EXPECT_EQ(player["playing"], false);
    EXPECT_EQ(player["time"], 0.0);
    EXPECT_NEAR(player["duration"].get<double>(), reference.info().duration, 1e-3);
    EXPECT_EQ(player["controls"], false);
    ASSERT_TRUE(screen.player().currentFrame());
    // The poster must equal the decoder's own picture at time 0, pixel for pixel.
    EXPECT_EQ(screen.player().currentFrame()->pixels, reference.at(0)->pixels);
    EXPECT_EQ(screen.controls().front(), "Play Video");
    // Elapsed, then remaining time with a minus sign.
    EXPECT_EQ(screen.texts(), (std::vector<std::string>{"0:00", "-0:15"}));
}

// Each row moves the clock on from the row before, as `advance` does.
TEST(VideoPlayer, WhilePlayingShowsThePictureForTheClocksTime) {
    // advance is the step from the row before; time is the total the clock has reached.
    struct Row {
        double advance, time;
        std::vector<std::string> times; // elapsed and remaining
    };
    PlayerFixture screen(bundledMovie());
    ReferenceFrames reference;
    double rate = reference.info().frameRate;
    ASSERT_TRUE(screen.tap("Play Video"));
    // The 0.02 s step leaves both labels unchanged, and 14.9 s reads 0:14, so elapsed labels drop
    // the fraction of a second.
    for (const Row& row : std::vector<Row>{{0.5, 0.5, {"0:00", "-0:15"}},
                                           {1.0, 1.5, {"0:01", "-0:14"}},
                                           {0.02, 1.52, {"0:01", "-0:14"}},
                                           {5.48, 7.0, {"0:07", "-0:08"}},
                                           {7.9, 14.9, {"0:14", "-0:01"}}}) {
        SCOPED_TRACE(row.time);
        screen.advance(row.advance);
        auto player = screen.dumped();
        EXPECT_EQ(player["playing"], true);
        EXPECT_NEAR(player["time"].get<double>(), row.time, 1e-3);
        auto frame = screen.player().currentFrame();
        ASSERT_TRUE(frame);
        EXPECT_NEAR(frame->time, frameTimeAt(row.time, rate), 1e-3);
        // ReferenceFrames can only move forward, which the rows do, their times rising.
        EXPECT_EQ(frame->pixels, reference.at(row.time)->pixels);
        EXPECT_EQ(screen.texts(), row.times);
    }
}

TEST(VideoPlayer, PauseHoldsThePictureWhileTheClockGoesOn) {
    PlayerFixture screen(bundledMovie());
    ASSERT_TRUE(screen.tap("Play Video"));
    screen.advance(2);
    ASSERT_TRUE(screen.tap("Pause Video"));
    auto held = screen.player().currentFrame();
    screen.advance(3);
    EXPECT_EQ(screen.dumped()["playing"], false);
    // Time stays at exactly 2.0 though the clock went on 3 s.
    EXPECT_EQ(screen.dumped()["time"], 2.0);
    // This compares the pointers, so the player must keep the very same frame object, not an equal
    // copy.
    EXPECT_EQ(screen.player().currentFrame(), held);
    EXPECT_EQ(screen.controls().front(), "Play Video");
    ASSERT_TRUE(screen.tap("Play Video"));
    screen.advance(1);
    // 2 s before the pause plus 1 s after: the paused seconds do not count.
    EXPECT_EQ(screen.dumped()["time"], 3.0) << "playing goes on from where it was paused";
}

TEST(VideoPlayer, AtTheEndStaysOnTheLastPictureAndOffersReplay) {
    PlayerFixture screen(bundledMovie());
    ReferenceFrames reference;
    double duration = reference.info().duration;
    ASSERT_TRUE(screen.tap("Play Video"));
    // Five seconds past the end; time stops at the duration and playing stops.
    screen.advance(duration + 5);
    auto player = screen.dumped();
    EXPECT_EQ(player["playing"], false);
    EXPECT_NEAR(player["time"].get<double>(), duration, 1e-3);
    EXPECT_EQ(player["controls"], true) << "the replay control stays";
    EXPECT_EQ(screen.controls().front(), "Replay Video");
    // The picture at the duration is the last one at or before it.
    EXPECT_EQ(screen.player().currentFrame()->pixels, reference.at(duration)->pixels);
    EXPECT_EQ(screen.texts(), (std::vector<std::string>{"0:15", "-0:00"}));

    ASSERT_TRUE(screen.tap("Replay Video"));
    EXPECT_EQ(screen.dumped()["playing"], true);
    screen.advance(1);
    EXPECT_EQ(screen.dumped()["time"], 1.0);
    // Replay starts again from zero, so one second later both the time and the picture are at 1 s.
    EXPECT_NEAR(screen.player().currentFrame()->time, 1.0, 1e-3);
}

TEST(VideoPlayer, ControlsShowOnATapAndHideAfterThreeSecondsOfPlaying) {
    struct Step {
        const char* what;
        std::function<void(PlayerFixture&)> act;
        bool shown;
    };
    PlayerFixture screen(bundledMovie());
    // The steps build on each other: a tap toggles the controls, time while paused never hides
    // them, and after play they stay at 2.9 s and are gone at 3.1 s (2.9 + 0.2), so the timer
    // counts from the play tap.
    for (const Step& step : std::vector<Step>{
             {"tap on the picture", [](PlayerFixture& s) { s.tapPicture(); }, true},
             {"another tap", [](PlayerFixture& s) { s.tapPicture(); }, false},
             {"paused, time passes", [](PlayerFixture& s) { s.advance(10); }, false},
             {"play", [](PlayerFixture& s) { s.tap("Play Video"); }, true},
             {"2.9 s of playing", [](PlayerFixture& s) { s.advance(2.9); }, true},
             {"3.1 s of playing", [](PlayerFixture& s) { s.advance(0.2); }, false},
             {"tap while playing", [](PlayerFixture& s) { s.tapPicture(); }, true},
             {"pause", [](PlayerFixture& s) { s.tap("Pause Video"); }, true},
             {"paused for long", [](PlayerFixture& s) { s.advance(10); }, true},
         }) {
        step.act(screen);
        EXPECT_EQ(screen.controlsShown(), step.shown) << step.what;
    }
}

TEST(VideoPlayer, TheScrubberJumpsToEachSecond) {
    PlayerFixture screen(bundledMovie());
    ReferenceFrames reference;
    auto labels = screen.controls();
    // One play control, then one scrub control for each whole second from 0:00 to 0:14.
    ASSERT_EQ(labels.size(), 1u + 15u);
    EXPECT_EQ(labels[1], "Scrub to 0:00");
    EXPECT_EQ(labels.back(), "Scrub to 0:14");
    ASSERT_TRUE(screen.tap("Play Video"));
    for (auto [label, time] :
         std::vector<std::pair<std::string, double>>{{"Scrub to 0:09", 9}, {"Scrub to 0:02", 2}}) {
        SCOPED_TRACE(label);
        ASSERT_TRUE(screen.tap(label));
        // Scrubbing sets the time to exactly that second, and playing goes on.
        EXPECT_EQ(screen.dumped()["time"], time);
        EXPECT_EQ(screen.dumped()["playing"], true) << "scrubbing keeps playing";
        EXPECT_NEAR(screen.player().currentFrame()->time, time, 1e-3);
    }
    screen.advance(0.5);
    // After scrubbing to 2 s and half a second more, the picture must be the reference at 2.5 s.
    EXPECT_EQ(screen.player().currentFrame()->pixels, reference.at(2.5)->pixels);
}

TEST(VideoPlayer, AMovieThatCannotPlayFailsWithoutControls) {
    TempFolder folder;
    std::vector<std::pair<std::string, std::filesystem::path>> cases;
    for (const BadMovie& bad : badMovies()) {
        // Each case gets its own file, named after it, plus a path that does not exist.
        auto path = folder.path() / (std::string(bad.name) + ".m4v");
        writeFile(path, bad.bytes());
        cases.emplace_back(bad.name, path);
    }
    cases.emplace_back("missing", folder.path() / "missing.m4v");
    for (auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        PlayerFixture screen(path);
        EXPECT_EQ(screen.dumped()["status"], "failed");
        EXPECT_FALSE(screen.player().error().empty());
        EXPECT_TRUE(screen.controls().empty());
        // A tap and five seconds must neither bring up controls nor start playing on a failed
        // player.
        screen.tapPicture();
        screen.advance(5);
        EXPECT_EQ(screen.dumped()["controls"], false);
        EXPECT_EQ(screen.dumped()["playing"], false);
        EXPECT_FALSE(screen.player().currentFrame());
    }
}

} // namespace
