/*
 * Reads one video track from a file through the FFmpeg libraries. open probes the container, picks
 * the best picture stream, opens a single-threaded decoder for it, sets every other stream to be
 * discarded and records the size, duration and frame rate. next hands out decoded pictures one at
 * a time, reading packets as the decoder asks and draining it at the end of the file; convert
 * turns a picture into a 32-bit RGB VideoFrame; seek moves to a time and resets the decoder. Every
 * library object lives in Parts and is freed with it.
 */
#include "MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <mutex>
#include <vector>

namespace {

std::string describe(int error) {
    // Zeroed so the text stays terminated whatever av_strerror writes.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

// The libraries' own logging would interleave with the console's output;
// failures are reported through the reasons returned instead.
void quietLibraries() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// Interrupt callback: a nonzero result makes the library abandon blocking input; with no flag,
// input is never interrupted.
int interrupted(void* cancel) {
    return cancel && static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

} // namespace

// Holds the library objects and the reading state: `draining` is set once the end of the file has
// been sent to the decoder, and `ended` is set once next has returned false, until the next seek.
struct MovieDecoder::Parts {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = av_packet_alloc();
    int stream = -1;
    AVRational timeBase{1, 1};
    std::int64_t startTime = 0;
    bool draining = false, ended = false;

    // Frees whatever was made, so a Parts abandoned part-way through open still releases its
    // objects.
    ~Parts() {
        sws_freeContext(scaler);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        av_packet_free(&packet);
    }
    // Example: with a time base of 1/90000 and a start of 3600, pts 93600 gives (93600 - 3600) /
    // 90000 = 1.0 s.
    double seconds(std::int64_t pts) const { return static_cast<double>(pts - startTime) * av_q2d(timeBase); }
};

MovieDecoder::Picture::Picture() : frame_(av_frame_alloc()) {}
MovieDecoder::Picture::~Picture() {
    av_frame_free(&frame_);
}
// The moved-from picture gets a fresh frame, so its destructor and any later decode into it still
// have a frame to use.
MovieDecoder::Picture::Picture(Picture&& other) noexcept : time(other.time), frame_(other.frame_) {
    other.frame_ = av_frame_alloc();
}
// Swaps the frames, then releases the data this picture held before, which is now in `other`.
MovieDecoder::Picture& MovieDecoder::Picture::operator=(Picture&& other) noexcept {
    std::swap(frame_, other.frame_);
    time = other.time;
    av_frame_unref(other.frame_);
    return *this;
}

MovieDecoder::MovieDecoder(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
MovieDecoder::~MovieDecoder() = default;

namespace {

// A file cut short still opens when its index comes first: its index then
// points past the end of the file.
bool endsBeforeItsData(AVFormatContext* format, AVStream* stream) {
    // A file whose size cannot be told is not judged cut short. Example: a last entry at position
    // 9000 with size 2000 ends at 11000, past a 10000-byte file.
    std::int64_t size = format->pb ? avio_size(format->pb) : -1;
    int count = avformat_index_get_entries_count(stream);
    if (size < 0 || count <= 0) return false;
    std::int64_t end = 0;
    for (int i = 0; i < count; ++i)
        if (const AVIndexEntry* entry = avformat_index_get_entry(stream, i))
            end = std::max(end, entry->pos + entry->size);
    return end > size;
}

} // namespace

std::unique_ptr<MovieDecoder> MovieDecoder::open(const std::string& path, std::string* why,
                                                 const std::atomic<bool>* cancel) {
    quietLibraries();
    // Stores the reason only when the caller asked for one; the Parts made so far are freed on
    // return.
    auto fail = [&](std::string reason) -> std::unique_ptr<MovieDecoder> {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    auto parts = std::make_unique<Parts>();
    parts->format = avformat_alloc_context();
    if (!parts->format || !parts->packet) return fail("out of memory");
    // The const is cast away only because the callback takes an untyped pointer; `interrupted`
    // only loads the flag.
    parts->format->interrupt_callback = {interrupted, const_cast<std::atomic<bool>*>(cancel)};
    if (int e = avformat_open_input(&parts->format, path.c_str(), nullptr, nullptr); e < 0) {
        parts->format = nullptr; // freed by the failed open
        return fail("not a movie: " + describe(e));
    }
    // Probing decodes a little of each track: on one thread, not one per core with frames for each.
    std::vector<AVDictionary*> probing(parts->format->nb_streams, nullptr);
    for (auto*& options : probing)
        av_dict_set(&options, "threads", "1", 0);
    // One options dictionary per stream, each asking for one thread, is freed right after probing.
    int probed = avformat_find_stream_info(parts->format, probing.data());
    for (auto*& options : probing)
        av_dict_free(&options);
    if (probed < 0) return fail("no readable tracks: " + describe(probed));
    const AVCodec* codec = nullptr;
    int stream = av_find_best_stream(parts->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    // A picture track with no decoder is told apart from having no picture track at all.
    if (stream == AVERROR_DECODER_NOT_FOUND) return fail("no decoder for the movie's pictures");
    if (stream < 0 || !codec) return fail("no picture track");
    AVStream* track = parts->format->streams[stream];
    if (endsBeforeItsData(parts->format, track)) return fail("the file ends before its last frame");
    parts->stream = stream;
    parts->timeBase = track->time_base;
    // A track with no start time counts from 0.
    parts->startTime = track->start_time == AV_NOPTS_VALUE ? 0 : track->start_time;
    parts->codec = avcodec_alloc_context3(codec);
    if (!parts->codec) return fail("out of memory");
    if (int e = avcodec_parameters_to_context(parts->codec, track->codecpar); e < 0)
        return fail("unusable codec parameters: " + describe(e));
    parts->codec->thread_count = 1; // the loader is already off the main thread
    if (int e = avcodec_open2(parts->codec, codec, nullptr); e < 0)
        return fail("the decoder does not open: " + describe(e));
    // Every other track (sound, subtitles) is skipped at the demuxer.
    for (unsigned i = 0; i < parts->format->nb_streams; ++i)
        if (static_cast<int>(i) != stream) parts->format->streams[i]->discard = AVDISCARD_ALL;

    std::unique_ptr<MovieDecoder> decoder(new MovieDecoder(std::move(parts)));
    MovieInfo& info = decoder->info_;
    const Parts& p = *decoder->parts_;
    info.width = track->codecpar->width;
    info.height = track->codecpar->height;
    // The track's own duration comes first, then the container's, which is in AV_TIME_BASE units;
    // with neither, the duration keeps its MovieInfo value. Example: 900000 at 1/90000 gives 10 s.
    if (track->duration != AV_NOPTS_VALUE && track->duration > 0)
        info.duration = static_cast<double>(track->duration) * av_q2d(track->time_base);
    else if (p.format->duration != AV_NOPTS_VALUE && p.format->duration > 0)
        info.duration = static_cast<double>(p.format->duration) / AV_TIME_BASE;
    AVRational rate = av_guess_frame_rate(p.format, track, nullptr);
    if (rate.num > 0 && rate.den > 0) info.frameRate = av_q2d(rate);
    // Checked last; the decoder built so far is freed when the null is returned.
    if (info.width <= 0 || info.height <= 0) return fail("the picture has no size");
    return decoder;
}

// Asks the decoder for a picture first and reads a packet only when it answers EAGAIN; a failed
// read sends the end of input so the buffered pictures come out. Packets from other streams are
// released unsent. Once it returns false, it keeps returning false until a seek.
bool MovieDecoder::next(Picture& out) {
    Parts& p = *parts_;
    while (!p.ended) {
        int got = avcodec_receive_frame(p.codec, out.frame_);
        if (got == 0) {
            std::int64_t pts = out.frame_->best_effort_timestamp;
            // A picture with no timestamp is placed at 0.
            out.time = pts == AV_NOPTS_VALUE ? 0 : p.seconds(pts);
            return true;
        }
        if (got != AVERROR(EAGAIN)) break; // the end, or a picture that cannot be decoded
        if (p.draining) break;
        int read = av_read_frame(p.format, p.packet);
        if (read < 0) {
            p.draining = true;
            avcodec_send_packet(p.codec, nullptr);
            continue;
        }
        // A packet the decoder refuses ends the stream.
        if (p.packet->stream_index == p.stream && avcodec_send_packet(p.codec, p.packet) < 0) {
            av_packet_unref(p.packet);
            break;
        }
        av_packet_unref(p.packet);
    }
    p.ended = true;
    return false;
}

std::shared_ptr<const VideoFrame> MovieDecoder::convert(const Picture& picture) {
    Parts& p = *parts_;
    const AVFrame* f = picture.frame_;
    if (!f || f->width <= 0 || f->height <= 0) return nullptr;
    // The cached scaler is reused while the size and pixel format stay the same, and is replaced
    // when they change.
    p.scaler =
        sws_getCachedContext(p.scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), f->width,
                             f->height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!p.scaler) return nullptr;
    auto frame = std::make_shared<VideoFrame>();
    frame->time = picture.time;
    frame->width = f->width;
    frame->height = f->height;
    // The scaler's vector code writes whole blocks: rows aligned, a block spare at the end.
    constexpr int block = 64;
    // Example: a 100-pixel-wide picture needs 400 bytes a row, rounded up to 448; the buffer holds
    // 448 times the height, plus 64.
    frame->stride = (f->width * 4 + block - 1) / block * block;
    frame->pixels.resize(static_cast<std::size_t>(frame->stride) * static_cast<std::size_t>(f->height) +
                         block);
    std::uint8_t* planes[4] = {frame->pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {frame->stride, 0, 0, 0};
    sws_scale(p.scaler, f->data, f->linesize, 0, f->height, planes, strides);
    return frame;
}

// Example: 2.5 s with a time base of 1/90000 and a start of 0 gives a target of 225000. With the
// backward flag the read resumes at or before the target, so next may first return pictures
// earlier than it; the flush drops pictures buffered from the old position, and clearing the flags
// lets next read again.
void MovieDecoder::seek(double seconds) {
    Parts& p = *parts_;
    auto target = p.startTime + static_cast<std::int64_t>(std::floor(seconds / av_q2d(p.timeBase)));
    av_seek_frame(p.format, p.stream, target, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(p.codec);
    p.draining = false;
    p.ended = false;
}
