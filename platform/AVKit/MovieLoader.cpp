/*
 * Runs the movie's decoder on its own thread and hands pictures to the main loop, a few at a time.
 * `run` waits under `mutex_` until the player wants a later time, there is room in the queue, a
 * seek is asked for, or the loader stops. It keeps the last picture at or before the target
 * unconverted, then converts it and the ones beyond. `post` drops queued tasks once the destructor
 * marks the shared `Channel` dead. `waiting_` pairs each `beginExternalWork` with exactly one
 * `endExternalWork`, and `generation_` lets stale pictures and late `consumed` calls be told
 * apart.
 */
#include "MovieLoader.h"

#include <limits>

namespace {
// Media times closer than this are the same instant (sums of clock steps round).
constexpr double sameInstant = 1e-6;
} // namespace

struct MovieLoader::Channel {
    bool alive = true; // main thread only, like the events
    Events events;
};

MovieLoader::MovieLoader(std::string path, RunLoop& loop, Events events)
    : path_(std::move(path)), loop_(loop),
      channel_(std::make_shared<Channel>(Channel{true, std::move(events)})) {
    // Set before the thread starts, so the loop's first settle waits for the opening picture. The
    // thread is started last, after every member `run` reads is initialised.
    waiting_ = true; // the first picture
    loop_.beginExternalWork();
    thread_ = std::thread([this] { run(); });
}

MovieLoader::~MovieLoader() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Set outside the lock so a slow open in `MovieDecoder::open` is aborted; `stop_`, set under
    // the lock, is what the wait predicate sees.
    cancel_ = true;
    wake_.notify_all();
    thread_.join();
    // After the join no more tasks are posted, so once this is false no event reaches the owner.
    channel_->alive = false; // tasks still queued on the loop find nobody
    std::lock_guard lock(mutex_);
    // Ends work still announced to the loop; no picture will come to end it.
    if (waiting_) {
        waiting_ = false;
        loop_.endExternalWork();
    }
}

void MovieLoader::post(std::function<void()> task) {
    // The task holds a shared pointer to the `Channel`, so the `Channel` outlives the loader while
    // tasks are queued. This is what lets `run`'s tasks capture only a raw `Channel` pointer.
    loop_.post([channel = channel_, task = std::move(task)] {
        if (channel->alive) task();
    });
}

bool MovieLoader::satisfied() const {
    // A picture strictly after the target means the one for the target, posted first, is out too.
    // Example: target 2.0, lastPosted 2.04 is satisfied; lastPosted 2.0 is not, since the next
    // picture is wanted as well.
    return ended_ || lastPosted_ > target_ + sameInstant;
}

void MovieLoader::settleLocked() {
    if (waiting_ && satisfied()) {
        waiting_ = false;
        loop_.endExternalWork(); // after the pictures were posted: settling runs them
    }
}

void MovieLoader::need(double time, bool settle) {
    {
        std::lock_guard lock(mutex_);
        target_ = time;
        // Work is only announced when settling is asked for, not already announced, and still
        // missing. The notify below happens either way, because a later target can reopen the
        // thread's wait.
        if (settle && !waiting_ && !satisfied()) {
            waiting_ = true;
            loop_.beginExternalWork();
        }
    }
    wake_.notify_all();
}

std::uint64_t MovieLoader::seek(double time) {
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        generation = ++generation_;
        // Resetting `lastPosted_` and `ended_` makes `satisfied` false for the new generation, so
        // work is always announced here.
        seekTo_ = target_ = time;
        queued_ = 0;
        lastPosted_ = -1;
        ended_ = false;
        if (!waiting_) {
            waiting_ = true;
            loop_.beginExternalWork();
        }
    }
    wake_.notify_all();
    return generation;
}

void MovieLoader::consumed(std::uint64_t generation) {
    {
        std::lock_guard lock(mutex_);
        // Stale generations and an empty count are ignored, so `queued_` never goes below zero.
        if (generation != generation_ || queued_ == 0) return;
        --queued_;
    }
    wake_.notify_all();
}

// Decodes through the wanted time without converting the pictures it passes
// (only the last one at or before the time is converted), then up to
// `framesAhead` pictures beyond it, and sleeps until the player wants more.
void MovieLoader::run() {
    std::string why;
    auto decoder = MovieDecoder::open(path_, &why, &cancel_);
    if (!decoder) {
        post([channel = channel_.get(), why] { channel->events.failed(why); });
        std::lock_guard lock(mutex_);
        ended_ = true;
        settleLocked();
        return;
    }
    post([channel = channel_.get(), info = decoder->info()] { channel->events.opened(info); });

    // Starts equal to `generation_`'s initial 0, so decoding begins from the start without a seek.
    std::uint64_t generation = 0;
    MovieDecoder::Picture candidate;
    bool hasCandidate = false, atEnd = false, postedAny = false;
    double lastDecoded = -std::numeric_limits<double>::infinity();
    auto postFrame = [&](const MovieDecoder::Picture& picture) {
        postedAny = true;
        if (auto frame = decoder->convert(picture))
            post([channel = channel_.get(), generation, frame] { channel->events.frame(generation, frame); });
    };
    while (true) {
        double target = 0;
        {
            std::unique_lock lock(mutex_);
            // Example: with framesAhead 3, queued_ 3 and lastDecoded 5.0 past target 4.0, the
            // thread sleeps until `consumed`, `need`, `seek` or the destructor.
            wake_.wait(lock, [&] {
                return stop_ || generation_ != generation ||
                       (!atEnd && (lastDecoded <= target_ + sameInstant || queued_ < framesAhead));
            });
            if (stop_) return;
            if (generation_ != generation) {
                generation = generation_;
                double from = seekTo_;
                lock.unlock();
                // Seeking happens outside the lock, so player calls never block on the decoder.
                decoder->seek(from);
                hasCandidate = atEnd = false;
                lastDecoded = -std::numeric_limits<double>::infinity();
                continue;
            }
            target = target_;
        }
        MovieDecoder::Picture picture;
        if (!decoder->next(picture)) {
            atEnd = true;
            if (hasCandidate) postFrame(candidate);
            // `postedAny` is not reset by a seek, so "no picture" is only reported if nothing was
            // ever posted.
            if (!postedAny) {
                post([channel = channel_.get()] { channel->events.failed("no picture in the movie"); });
            } else {
                post([channel = channel_.get(), generation] { channel->events.ended(generation); });
            }
            std::lock_guard lock(mutex_);
            // If a seek came in meanwhile, the new generation's counters are left alone.
            if (generation == generation_) {
                queued_ += hasCandidate ? 1 : 0;
                ended_ = true;
                settleLocked();
            }
            // `atEnd` stays set, so the wait only ends for a seek or stop.
            hasCandidate = false;
            continue;
        }
        lastDecoded = picture.time;
        // Pictures up to the target replace the candidate unconverted; only the last is ever
        // converted.
        if (picture.time <= target + sameInstant) {
            candidate = std::move(picture);
            hasCandidate = true;
            continue;
        }
        // Counts this picture plus the held candidate, the one for the target.
        int posted = 1;
        if (hasCandidate) postFrame(candidate), ++posted;
        hasCandidate = false;
        postFrame(picture);
        std::lock_guard lock(mutex_);
        if (generation == generation_) {
            queued_ += posted;
            lastPosted_ = picture.time;
            settleLocked();
        }
    }
}
