/*
 * Plays a movie by holding a media time anchored to a moment on the run loop's clock, and by
 * taking decoded pictures from a MovieLoader whose callbacks carry a generation number. received
 * and ended fill the queue and call update, which shows the picture that is due, asks the loader
 * for more and sets one timer for the next picture or the end. play, pause and seek move the
 * anchors, and seek also starts a new generation so older pictures are dropped.
 */
#include "AVPlayer.h"

#include <algorithm>

namespace {
constexpr double sameInstant = 1e-6; // as the loader rounds
} // namespace

// A non-file URL fails at once with no loader; from then on update, play and seek return early,
// because the status is failed.
AVPlayer::AVPlayer(URL url) : url_(std::move(url)), loop_(RunLoop::main()) {
    if (!url_.isFileURL()) {
        failed("not a movie file: " + url_.absoluteString());
        return;
    }
    loader_ = std::make_unique<MovieLoader>(
        url_.path(), loop_,
        MovieLoader::Events{
            .opened = [this](const MovieInfo& info) { opened(info); },
            .failed = [this](const std::string& why) { failed(why); },
            .frame = [this](std::uint64_t g,
                            std::shared_ptr<const VideoFrame> f) { received(g, std::move(f)); },
            .ended = [this](std::uint64_t g) { ended(g); },
        });
}

// The loader, whose callbacks capture `this`, is reset before the timer is cancelled.
AVPlayer::~AVPlayer() {
    loader_.reset();
    if (timer_) loop_.cancelTimer(timer_);
}

// For example, with anchorMedia_ 2 set at loop time 100, the time at 101.5 is 3.5, clamped to the
// duration.
double AVPlayer::currentTime() const {
    if (!playing_) return anchorMedia_;
    return std::clamp(anchorMedia_ + (loop_.now() - anchorLoop_), 0.0, info_.duration);
}

void AVPlayer::changed() {
    if (onChange_) onChange_();
}

void AVPlayer::opened(const MovieInfo& info) {
    info_ = info;
}

void AVPlayer::failed(const std::string& why) {
    status_ = Status::failed;
    error_ = why;
    playing_ = false;
    queue_.clear();
    shown_.reset();
    changed();
}

// Pictures from before the latest seek are dropped; the first accepted one makes the player ready.
void AVPlayer::received(std::uint64_t generation, std::shared_ptr<const VideoFrame> frame) {
    if (generation != generation_ || status_ == Status::failed) return;
    lastReceived_ = frame->time;
    queue_.push_back(std::move(frame));
    if (status_ == Status::unknown) status_ = Status::readyToPlay;
    update();
}

// Example: if the container said 8 s but the last picture is at 9.96 in a 25 fps movie, the
// duration becomes 9.96 + 0.04 = 10.0.
void AVPlayer::ended(std::uint64_t generation) {
    if (generation != generation_) return;
    streamEnded_ = true;
    // A track longer than its container said (or with no length given) lasts through its last picture.
    if (info_.duration <= lastReceived_)
        info_.duration = lastReceived_ + (info_.frameRate > 0 ? 1 / info_.frameRate : 0);
    update();
}

void AVPlayer::update() {
    if (status_ != Status::readyToPlay) return;
    double now = currentTime();
    bool newPicture = false;
    // The last picture whose time has come; the first one when none has yet.
    while (!queue_.empty() && (queue_.front()->time <= now + sameInstant || awaitingFirst_)) {
        awaitingFirst_ = false;
        if (newPicture) ++framesSkipped_;
        shown_ = queue_.front();
        queue_.pop_front();
        loader_->consumed(generation_);
        newPicture = true;
    }
    if (newPicture) ++framesShown_;
    bool known = !queue_.empty() || streamEnded_;
    loader_->need(now, !known); // when known, only keeps the loader decoding ahead of the time
    bool finished = playing_ && now >= info_.duration - sameInstant && streamEnded_ && queue_.empty();
    if (finished) {
        finish();
    } else if (playing_) {
        // With nothing queued and no end yet, no timer is set; the next received picture runs
        // update again.
        if (!queue_.empty())
            scheduleAt(queue_.front()->time);
        else if (streamEnded_)
            scheduleAt(info_.duration);
    }
    if (newPicture || finished) changed();
}

void AVPlayer::finish() {
    playing_ = false;
    atEnd_ = true;
    anchorMedia_ = info_.duration;
    if (timer_) loop_.cancelTimer(timer_), timer_ = 0;
}

void AVPlayer::scheduleAt(double mediaTime) {
    if (timer_) loop_.cancelTimer(timer_);
    double at = anchorLoop_ + (mediaTime - anchorMedia_);
    timer_ = loop_.addTimer(std::max(at, loop_.now()), [this] {
        // Cleared before update, so that the scheduleAt inside it does not cancel a timer that has
        // already fired.
        timer_ = 0;
        update();
    });
}

void AVPlayer::play() {
    if (status_ != Status::readyToPlay || playing_) return;
    if (atEnd_) seek(0);
    playing_ = true;
    anchorLoop_ = loop_.now();
    update();
    changed();
}

// The current time is frozen into anchorMedia_ before playing_ is cleared, because currentTime
// uses the loop's clock only while playing.
void AVPlayer::pause() {
    if (!playing_) return;
    anchorMedia_ = currentTime();
    playing_ = false;
    if (timer_) loop_.cancelTimer(timer_), timer_ = 0;
    update();
    changed();
}

void AVPlayer::seek(double seconds) {
    if (status_ != Status::readyToPlay) return;
    anchorMedia_ = std::clamp(seconds, 0.0, info_.duration);
    anchorLoop_ = loop_.now();
    atEnd_ = false;
    queue_.clear();
    streamEnded_ = false;
    awaitingFirst_ = true; // the picture for the new time is the first of the new generation
    // The new generation makes received and ended ignore anything the loader sends from before the
    // seek.
    generation_ = loader_->seek(anchorMedia_);
    if (timer_) loop_.cancelTimer(timer_), timer_ = 0;
    changed();
}
