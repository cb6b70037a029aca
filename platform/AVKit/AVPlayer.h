#pragma once
// Plays a movie file's pictures on the main run loop's clock. Made with the
// movie's address (initWithURL:), it starts opening the file at once on a
// thread of its own; until the movie is open its status is `unknown`, then
// `readyToPlay` with the first picture to show, or `failed` with the reason.
// It plays only when told to: only the player view's controls do that. A
// sound track is not played (there is no audio output here).
//
// While playing, the picture shown is the last one whose presentation time
// has come on the loop's clock; pictures that came too late for their turn
// are skipped, so playback keeps to the clock. At the end it stops on the
// last picture.
#include "MovieLoader.h"

#include <Foundation/URL.h>
#include <objc/NSObject.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

class AVPlayer : public NSObject {
  public:
    enum class Status { unknown, readyToPlay, failed };

    explicit AVPlayer(URL url); // initWithURL:
    ~AVPlayer() override;

    const URL& url() const { return url_; }
    RunLoop& runLoop() const { return loop_; } // whose clock it plays on
    Status status() const { return status_; }
    const std::string& error() const { return error_; } // why it failed
    double duration() const { return info_.duration; }
    const MovieInfo& movieInfo() const { return info_; }
    double currentTime() const; // media seconds, 0 to the duration
    bool isPlaying() const { return playing_; }
    bool isAtEnd() const { return atEnd_; }

    void play(); // from the start again when at the end
    void pause();
    void seek(double seconds); // clamped to the movie; keeps playing or paused

    // The picture for the current time; null until the first one is decoded.
    const std::shared_ptr<const VideoFrame>& currentFrame() const { return shown_; }
    // Pictures shown, and pictures passed over because their turn had gone.
    std::uint64_t framesShown() const { return framesShown_; }
    std::uint64_t framesSkipped() const { return framesSkipped_; }

    // Called on the main loop whenever the status, the picture or the playing state changed.
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

  private:
    void opened(const MovieInfo& info);
    void failed(const std::string& why);
    void received(std::uint64_t generation, std::shared_ptr<const VideoFrame> frame);
    void ended(std::uint64_t generation);
    // Shows the picture for the current time, asks for what is missing and
    // sets the timer for the next picture (or the end).
    void update();
    void finish();
    void scheduleAt(double mediaTime);
    void changed();

    URL url_;
    RunLoop& loop_;
    Status status_ = Status::unknown;
    std::string error_;
    MovieInfo info_;
    bool playing_ = false, atEnd_ = false;
    double anchorMedia_ = 0; // media time at anchorLoop_ (the time itself while paused)
    double anchorLoop_ = 0;
    std::uint64_t generation_ = 0;
    std::deque<std::shared_ptr<const VideoFrame>> queue_; // decoded, not yet shown, in order
    bool streamEnded_ = false;
    bool awaitingFirst_ = true; // after opening or a seek: the next picture is shown whatever its time
    double lastReceived_ = 0;
    std::shared_ptr<const VideoFrame> shown_;
    std::uint64_t framesShown_ = 0, framesSkipped_ = 0;
    std::uint64_t timer_ = 0;
    std::function<void()> onChange_;
    std::unique_ptr<MovieLoader> loader_; // last: stopped first
};
