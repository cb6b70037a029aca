/*
 * Times launching the app to its first drawn frame in a fresh copy of this program, and reads that
 * copy's peak memory.
 */
#include "FirstFrame.h"
#include "AppOnScreen.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

int drawFirstFrameAndSay(double pixelsPerPoint) {
    AppOnScreen app;
    cairo_surface_t* frame = app.frame(pixelsPerPoint);
    // The line is flushed before the app is torn down, so the parent's clock stops at the frame,
    // not at the child's exit.
    std::printf("frame %d\n", cairo_image_surface_get_width(frame));
    std::fflush(stdout);
    return 0;
}

ChildRun runFirstFrameChild(int pixelsPerPoint) {
    std::string scale = std::to_string(pixelsPerPoint);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]), close(out[1]);
        execl("/proc/self/exe", "bench_screen", firstFrameOption, scale.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // With its own write end closed, the parent's read returns 0 once the child's output closes,
    // so a child that dies early also ends the loop.
    close(out[1]);
    ChildRun run;
    char buffer[64];
    std::string said;
    while (said.find('\n') == std::string::npos) {
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        said.append(buffer, static_cast<std::size_t>(n));
    }
    run.toFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // On Linux ru_maxrss is in kilobytes, hence the factor of 1024.
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && said.starts_with("frame");
    return run;
}
