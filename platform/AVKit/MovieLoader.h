#pragma once
// Decodes a player's movie on a thread of its own and hands the pictures to
// the main run loop, a few ahead of what is shown. The player says which
// media time it needs (`need`) and where to start again (`seek`); each
// picture comes with the generation of the seek it belongs to, so pictures
// from before a seek are known as stale.
//
// On the run loop's simulated time, asking for a picture that has not come
// yet announces work to the loop: settling then waits until the loader has
// posted the picture for that time (or the end), so a settled console always
// shows the frame for its time.
#include "MovieDecoder.h"

#include <Dispatch/RunLoop.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class MovieLoader {
  public:
    // Called on the main run loop, never after the loader is gone.
    struct Events {
        std::function<void(const MovieInfo&)> opened;
        std::function<void(const std::string& why)> failed;
        std::function<void(std::uint64_t generation, std::shared_ptr<const VideoFrame>)> frame;
        std::function<void(std::uint64_t generation)> ended;
    };
    static constexpr int framesAhead = 3;

    // Starts opening at once and decodes the first picture; the first settle waits for it.
    MovieLoader(std::string path, RunLoop& loop, Events events);
    ~MovieLoader();
    MovieLoader(const MovieLoader&) = delete;
    MovieLoader& operator=(const MovieLoader&) = delete;

    // The picture for `time` (the last one at or before it) is wanted, and
    // the one after it; `settle`: the loop's settling waits for them.
    void need(double time, bool settle);
    // Starts again at `time`, as a new generation; settling waits for its picture.
    std::uint64_t seek(double time);
    // A picture of `generation` left the player's queue: one more may be decoded ahead.
    void consumed(std::uint64_t generation);

  private:
    struct Channel; // what posted tasks reach: the events while the loader lives
    void run();
    void post(std::function<void()> task);
    bool satisfied() const;
    void settleLocked();

    std::string path_;
    RunLoop& loop_;
    std::shared_ptr<Channel> channel_;
    std::atomic<bool> cancel_{false};

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    double target_ = 0;
    std::uint64_t generation_ = 0; // asked for by the player
    double seekTo_ = 0;
    int queued_ = 0;         // pictures of the current generation posted and not yet consumed
    bool waiting_ = false;   // the loop waits for the picture for target_
    double lastPosted_ = -1; // the latest picture posted in this generation
    bool ended_ = false;     // the end (or failure) was posted in this generation
    std::thread thread_;
};
