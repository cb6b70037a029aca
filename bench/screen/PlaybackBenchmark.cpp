// The guide's movie playing. Goals: a tap during playback reaches the next
// frame within 8 ms; playback in the window keeps the movie's frame rate
// (dropped frames are counted and reported); a session that plays the whole
// movie peaks under 48 MB; the guide's first frame does not wait for the
// movie to open.
#include "AppOnScreen.h"
#include "Playback.h"

#include <AVKit/VideoPlayer.h>
#include <Simulator/DeviceWindow.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <set>

namespace {

using Steady = std::chrono::steady_clock;

double msSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

// Launch to the guide's first frame in this process, and on to the movie's
// first picture: the frame is drawn while the movie is still opening.
void GuideFirstFrame_MovieStillOpening(benchmark::State& state) {
    double toFrame = 0, toPicture = 0, drawnBeforeReady = 0, runs = 0;
    for (auto _ : state) {
        auto start = Steady::now();
        AppOnScreen app;
        benchmark::DoNotOptimize(app.frame());
        toFrame += msSince(start);
        AVPlayer* player = guidePlayer(app);
        if (!player) {
            state.SkipWithError("the guide shows no movie");
            break;
        }
        drawnBeforeReady += player->status() == AVPlayer::Status::unknown ? 1 : 0;
        while (player->status() == AVPlayer::Status::unknown)
            app.settle();
        toPicture += msSince(start);
        ++runs;
    }
    if (runs == 0) return;
    state.counters["first_frame_ms"] = toFrame / runs;
    state.counters["first_picture_ms"] = toPicture / runs;
    state.counters["frame_before_movie"] = drawnBeforeReady / runs;
}
BENCHMARK(GuideFirstFrame_MovieStillOpening)->Unit(benchmark::kMillisecond)->Iterations(20);

// A tap on the picture while the movie plays (the controls show or hide) to
// the frame that shows it. Between taps the clock moves on by one frame of
// the movie, which is drawn untimed.
void TapDuringPlaybackToFrame(benchmark::State& state) {
    double scale = static_cast<double>(state.range(0));
    AppOnScreen app;
    RunLoop::main().useRealTime(false); // the movie moves only between taps
    app.settle();
    AVPlayer* player = guidePlayer(app);
    if (!player || !startPlaying(app)) {
        state.SkipWithError("the movie does not play");
        return;
    }
    double step = 1 / player->movieInfo().frameRate;
    Layout::Point picture = pictureSpot(app);
    for (auto _ : state) {
        state.PauseTiming();
        if (player->isAtEnd()) startPlaying(app);
        RunLoop::main().advanceTime(step);
        app.settle();
        app.frame(scale);
        state.ResumeTiming();
        app.touch().down(picture);
        app.touch().up(picture);
        app.settle();
        benchmark::DoNotOptimize(app.frame(scale));
    }
}
BENCHMARK(TapDuringPlaybackToFrame)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(2);

// The whole movie in the window (SDL's offscreen driver), in real time: how
// many frames the window drew, and how many pictures of the movie it never showed.
void PlaybackInWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (auto _ : state) {
        AppOnScreen app;
        std::string why;
        auto window = DeviceWindow::open(app.screen(), app.touch(), &why);
        if (!window) {
            state.SkipWithError(("no window: " + why).c_str());
            return;
        }
        AVPlayer* player = guidePlayer(app);
        while (player && player->status() == AVPlayer::Status::unknown)
            window->pump(true);
        if (!player || !startPlaying(app)) {
            state.SkipWithError("the movie does not play");
            return;
        }
        std::set<double> shown;
        int drawn = window->framesDrawn();
        auto start = Steady::now();
        while (player->isPlaying()) {
            window->pump(true);
            if (window->framesDrawn() != drawn && player->currentFrame()) {
                drawn = window->framesDrawn();
                shown.insert(player->currentFrame()->time);
            }
        }
        double seconds = msSince(start) / 1000;
        state.SetIterationTime(seconds);
        const MovieInfo& info = player->movieInfo();
        double pictures = std::round(info.duration * info.frameRate);
        state.counters["movie_fps"] = info.frameRate;
        state.counters["shown_fps"] = static_cast<double>(shown.size()) / seconds;
        state.counters["dropped"] = pictures - static_cast<double>(shown.size());
        state.counters["skipped_by_player"] = static_cast<double>(player->framesSkipped());
    }
}
BENCHMARK(PlaybackInWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A fresh process that launches, plays the whole movie frame by frame and
// draws every frame as the window would: its peak memory.
void PlayWholeMovie_NewProcess(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        PlaybackRun run = runPlaybackChild(static_cast<int>(state.range(0)));
        if (!run.ok) {
            state.SkipWithError("the child did not play the movie through");
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakBytes);
    }
    state.counters["peak_MB"] = peak / (1024 * 1024);
}
BENCHMARK(PlayWholeMovie_NewProcess)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(1)
    ->Arg(2);

} // namespace
