// The simulated screen's speed. Goals: the first frame drawn within 50 ms of
// process start; a tap to its next frame within 8 ms (one frame at 120 Hz);
// peak memory under 40 MB. Frames are drawn as the window shows them, at the
// argument's pixels per point: 1 on an ordinary desktop, 2 on a high-density one.
#include "AppOnScreen.h"
#include "FirstFrame.h"
#include "Playback.h"

#include <SwiftUI/Navigation.h>
#include <SwiftUI/ScrollView.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A fresh process, from the fork to the first frame drawn; the child's peak
// memory. Process start-up is noisy: the median and the fastest run are
// reported beside the mean.
void LaunchToFirstFrame_NewProcess(benchmark::State& state) {
    double peak = 0;
    std::vector<double> times;
    for (auto _ : state) {
        ChildRun run = runFirstFrameChild(static_cast<int>(state.range(0)));
        if (!run.ok) {
            state.SkipWithError("the child drew no frame");
            break;
        }
        state.SetIterationTime(run.toFrame);
        times.push_back(run.toFrame);
        peak = std::max(peak, run.peakBytes);
    }
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2] * 1000;
    state.counters["fastest_ms"] = times.front() * 1000;
    state.counters["peak_MB"] = peak / (1024 * 1024);
}
BENCHMARK(LaunchToFirstFrame_NewProcess)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Arg(1)
    ->Arg(2);

// The same in a process that has drawn before (fonts and pictures loaded).
void LaunchToFirstFrame_Warm(benchmark::State& state) {
    for (auto _ : state) {
        AppOnScreen app;
        benchmark::DoNotOptimize(app.frame(static_cast<double>(state.range(0))));
    }
}
BENCHMARK(LaunchToFirstFrame_Warm)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(2);

void onMenu(AppOnScreen& app) {
    app.tap("Finish Setup");
}
// The longest help page, by the height of its content.
void onLongestHelpPage(AppOnScreen& app) {
    app.tap("Having Troubles?");
    app.tap("Safari extension is greyed out");
}

// Where a benchmark taps: how to get to the screen, and the control's label.
struct Target {
    void (*go)(AppOnScreen&);
    const char* label;
};
const Target menu{onMenu, "Troubleshooting"};
const Target longestHelpPage{onLongestHelpPage, "Done"};

// A finger down on a control to the frame that shows it pressed.
void TouchDownToFrame(benchmark::State& state, Target target) {
    double scale = static_cast<double>(state.range(0));
    AppOnScreen app;
    target.go(app);
    app.frame();
    for (auto _ : state) {
        app.touchDown(target.label);
        benchmark::DoNotOptimize(app.frame(scale));
        state.PauseTiming();
        app.touch().move({-100, -100}); // slides off: the touch is cancelled, nothing is tapped
        app.touch().up({-100, -100});
        app.settle();
        app.frame(scale);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(TouchDownToFrame, Menu, menu)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(2);
BENCHMARK_CAPTURE(TouchDownToFrame, LongestHelpPage, longestHelpPage)
    ->Unit(benchmark::kMicrosecond)
    ->Arg(1)
    ->Arg(2);

// A finger lifted over the control (the tap) to the frame of the screen it leads to.
void TapToFrame(benchmark::State& state, Target target) {
    double scale = static_cast<double>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<AppOnScreen>();
        target.go(*app);
        app->frame(scale);
        app->touchDown(target.label);
        app->frame(scale);
        state.ResumeTiming();
        app->touchUp(target.label);
        benchmark::DoNotOptimize(app->frame(scale));
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(TapToFrame, Menu, menu)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(2);
BENCHMARK_CAPTURE(TapToFrame, LongestHelpPage, longestHelpPage)
    ->Unit(benchmark::kMicrosecond)
    ->Arg(1)
    ->Arg(2);

// One notch of the wheel on the longest help page to its next frame.
void ScrollToFrame_LongestHelpPage(benchmark::State& state) {
    double scale = static_cast<double>(state.range(0));
    AppOnScreen app;
    onLongestHelpPage(app);
    app.frame(scale);
    double step = 40;
    for (auto _ : state) {
        app.touch().scroll({195, 400}, step);
        app.settle();
        benchmark::DoNotOptimize(app.frame(scale));
        step = -step;
    }
}
BENCHMARK(ScrollToFrame_LongestHelpPage)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(2);

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], firstFrameOption) == 0)
        return drawFirstFrameAndSay(std::atof(argv[2]));
    if (argc > 2 && std::strcmp(argv[1], playMovieOption) == 0)
        return playWholeMovieAndSay(std::atof(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
