#pragma once
// Launch to the first drawn frame in a fresh process: the benchmark starts
// itself again with this option, and the new process launches the app, draws
// its first frame and says so. The parent times it from before the fork and
// reads the child's peak memory when it ends.
constexpr const char* firstFrameOption = "--first-frame";

int drawFirstFrameAndSay(double pixelsPerPoint); // the child's work

struct ChildRun {
    double toFrame = 0;   // seconds from the fork to the frame
    double peakBytes = 0; // the child's peak resident memory
    bool ok = false;
};
ChildRun runFirstFrameChild(int pixelsPerPoint);
