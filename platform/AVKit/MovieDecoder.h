#pragma once
// The movie's picture track through FFmpeg's libraries: demuxing, decoding
// and conversion to drawable pixels. Synchronous and single-threaded: the
// player's loader runs it on its own thread. A sound track is left alone
// (there is no audio output here).
#include "VideoFrame.h"

#include <atomic>
#include <memory>
#include <string>

struct AVFrame;

class MovieDecoder {
  public:
    // A decoded picture still in the codec's format; converting it is the dear part.
    class Picture {
      public:
        Picture();
        ~Picture();
        Picture(Picture&& other) noexcept;
        Picture& operator=(Picture&& other) noexcept;
        Picture(const Picture&) = delete;
        Picture& operator=(const Picture&) = delete;
        double time = 0;

      private:
        friend class MovieDecoder;
        AVFrame* frame_;
    };

    // Null with the reason when the file cannot be played: missing, empty, not
    // a movie, without a picture track, with a codec the libraries lack, or
    // ending before its last frame's data. `cancel` (may be null) aborts a slow read.
    static std::unique_ptr<MovieDecoder> open(const std::string& path, std::string* why,
                                              const std::atomic<bool>* cancel = nullptr);
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    const MovieInfo& info() const { return info_; }
    // The next picture in presentation order; false at the end of the track.
    // A read or decoding error ends the track there.
    bool next(Picture& out);
    std::shared_ptr<const VideoFrame> convert(const Picture& picture);
    // The next picture is then the one at or before `seconds` where decoding
    // can start again (a key frame); the caller decodes on from there.
    void seek(double seconds);

  private:
    struct Parts;
    explicit MovieDecoder(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
    MovieInfo info_;
};
