/*
 * Reads native-messaging frames through one reusable buffer. next asks fill for the 4-byte length,
 * checks it against the limit, asks fill for the whole frame and returns a view into the buffer.
 * fill keeps reading until enough unread bytes are present, calling makeRoom when the buffer's end
 * is reached. makeRoom first compacts the unread bytes to the front, and grows through resize only
 * when they already start there. After a large message, next shrinks the buffer back before
 * reading further.
 */
#include "Frames.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace nativemessaging {

std::ptrdiff_t FdSource::read(char* buffer, std::size_t size) {
    for (;;) {
        ssize_t n = ::read(fd_, buffer, size);
        // Retries reads interrupted by a signal; end of input and other errors are returned to the
        // caller.
        if (n >= 0 || errno != EINTR) return n;
    }
}

std::ptrdiff_t MemorySource::read(char* buffer, std::size_t size) {
    // At most maxChunk per call, so a message can be split across reads; once the bytes run out
    // this returns 0, the end of input.
    std::size_t n = std::min({size, maxChunk_, bytes_.size()});
    std::memcpy(buffer, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return static_cast<std::ptrdiff_t>(n);
}

FrameReader::FrameReader(ByteSource& source) : source_(source) {}

void FrameReader::makeRoom(std::size_t wanted) {
    if (begin_ > 0) {
        // Keep the unread bytes, move them to the front.
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        return;
    }
    // The buffer is full of one unfinished message: double it, but never far
    // beyond the message, so a length alone can't make us allocate.
    resize(std::min(std::max(capacity_ * 2, kChunk), wanted + kChunk));
}

void FrameReader::resize(std::size_t capacity) {
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity + kPadding);
    // Only the padding past capacity is zeroed; the rest is overwritten by reads.
    std::memset(bigger.get() + capacity, 0, kPadding);
    // Only unread bytes are carried over; begin_ then restarts at zero.
    if (end_ > begin_) std::memcpy(bigger.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    buffer_ = std::move(bigger);
    capacity_ = capacity;
}

FrameReader::Fill FrameReader::fill(std::size_t wanted) {
    // wanted counts from begin_, i.e. unread bytes, not the buffer's fill.
    while (end_ - begin_ < wanted) {
        if (end_ == capacity_) makeRoom(wanted);
        std::ptrdiff_t n = source_.read(buffer_.get() + end_, capacity_ - end_);
        // End of input stops filling even with part of wanted present; next reports how much
        // arrived.
        if (n == 0) return Fill::end;
        if (n < 0) {
            error_ = errno;
            return Fill::failed;
        }
        end_ += static_cast<std::size_t>(n);
    }
    return Fill::ok;
}

Frame FrameReader::next() {
    if (begin_ == end_) begin_ = end_ = 0; // an empty buffer starts over at the front
    // Shrinks only when the leftover unread bytes fit comfortably, at most half of kKeep.
    if (capacity_ > kKeep && end_ - begin_ <= kKeep / 2) resize(kKeep); // after a huge message
    Frame frame;
    frame.index = count_ + 1;
    frame.offset = consumed_;
    switch (fill(4)) {
    case Fill::ok:
        break;
    case Fill::failed:
        frame.status = Frame::Status::readFailed;
        frame.error = error_;
        return frame;
    case Fill::end:
        frame.received = end_ - begin_;
        frame.status = frame.received == 0 ? Frame::Status::end : Frame::Status::truncatedLength;
        return frame;
    }
    // The length is in native byte order; memcpy reads it regardless of the buffer's alignment.
    std::memcpy(&frame.length, buffer_.get() + begin_, 4);
    if (frame.length > kMaxMessageLength) {
        frame.status = Frame::Status::tooLong;
        return frame;
    }
    // Computed in size_t so 4 plus the largest allowed length can't overflow 32 bits.
    std::size_t total = 4 + std::size_t{frame.length};
    switch (fill(total)) {
    case Fill::ok:
        break;
    case Fill::failed:
        frame.status = Frame::Status::readFailed;
        frame.error = error_;
        return frame;
    case Fill::end:
        frame.status = Frame::Status::truncatedMessage;
        // The 4 prefix bytes are not counted as received message bytes.
        frame.received = end_ - begin_ - 4;
        return frame;
    }
    frame.status = Frame::Status::message;
    frame.bytes = std::string_view(buffer_.get() + begin_ + 4, frame.length);
    // Only begin_ advances; the bytes stay in place until the next call compacts or reuses the
    // buffer.
    begin_ += total;
    consumed_ += total;
    ++count_;
    return frame;
}

} // namespace nativemessaging
