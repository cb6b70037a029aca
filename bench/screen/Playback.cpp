/*
 * Finds the guide's video player in the rendered view graph, starts it from its on-screen control,
 * and runs a copy of this program that plays the movie to its end. The child switches the run loop
 * to simulated time and steps it one movie frame per pass, drawing each frame; the parent reads
 * the child's output until it closes, then collects its exit status and peak memory.
 */
#include "Playback.h"

#include <AVKit/VideoPlayer.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {
const SwiftUI::GraphNode* playerNode(AppOnScreen& app) {
    auto found = app.screen().graph().find(
        [](const SwiftUI::GraphNode& n) { return n.view().contentAs<VideoPlayerContent>() != nullptr; });
    // Only the first node holding video-player content is used; null when the screen shows none.
    return found.empty() ? nullptr : found.front();
}
} // namespace

AVPlayer* guidePlayer(AppOnScreen& app) {
    auto* node = playerNode(app);
    return node ? node->view().contentAs<VideoPlayerContent>()->player.get() : nullptr;
}

bool startPlaying(AppOnScreen& app) {
    for (const char* label : {"Play Video", "Replay Video"})
        if (auto* control = app.screen().graph().control(label)) {
            // The control's content is activated directly rather than through the touch input.
            control->view().content()->activate(*control);
            app.settle();
            return true;
        }
    return false;
}

Layout::Point pictureSpot(AppOnScreen& app) {
    auto* node = playerNode(app);
    const Layout::Rect* frame = node ? app.screen().layout().frame(*node) : nullptr;
    if (!frame) throw std::runtime_error("the player is not laid out");
    // A quarter of the way down the player: a frame at (0, 100), 390 by 220, gives (195, 155).
    return {frame->x + frame->width / 2, frame->y + frame->height / 4};
}

int playWholeMovieAndSay(double pixelsPerPoint) {
    AppOnScreen app;
    RunLoop::main().useRealTime(false);
    app.settle();
    AVPlayer* player = guidePlayer(app);
    if (!player || !startPlaying(app)) return 1;
    // One movie frame of simulated time per pass, e.g. 1/30 s at 30 frames per second.
    double step = 1 / player->movieInfo().frameRate;
    int frames = 0;
    while (player->isPlaying()) {
        RunLoop::main().advanceTime(step);
        app.settle();
        app.frame(pixelsPerPoint);
        ++frames;
    }
    std::printf("played %d\n", frames);
    std::fflush(stdout);
    // Success also needs the player to have reached the end, not merely stopped.
    return player->isAtEnd() ? 0 : 1;
}

PlaybackRun runPlaybackChild(int pixelsPerPoint) {
    std::string scale = std::to_string(pixelsPerPoint);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]), close(out[1]);
        execl("/proc/self/exe", "bench_screen", playMovieOption, scale.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string said;
    char buffer[64];
    // Unlike the first-frame child, the output is read to its end, so the time covers the whole
    // playback.
    while (true) {
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        said.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    PlaybackRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && said.starts_with("played");
    return run;
}
