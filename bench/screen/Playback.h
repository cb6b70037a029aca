#pragma once
// The guide's movie for the playback benchmarks: its player, starting it as
// the console does, and a child process that plays it through.
#include "AppOnScreen.h"

#include <AVKit/AVPlayer.h>

AVPlayer* guidePlayer(AppOnScreen& app);
// Taps the middle control ("Play Video", or "Replay Video" at the end); false when there is none.
bool startPlaying(AppOnScreen& app);
// A point of the picture away from the controls.
Layout::Point pictureSpot(AppOnScreen& app);

// The child: launches, plays the whole movie a frame of it at a time on the
// simulated clock, drawing each at `pixelsPerPoint`, and says so.
constexpr const char* playMovieOption = "--play-movie";
int playWholeMovieAndSay(double pixelsPerPoint);

struct PlaybackRun {
    double seconds = 0;   // from the fork to the end of the movie
    double peakBytes = 0; // the child's peak resident memory
    bool ok = false;
};
PlaybackRun runPlaybackChild(int pixelsPerPoint);
