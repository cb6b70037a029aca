#pragma once
// The WebExtensions native-messaging wire format: each message is a 32-bit
// unsigned length in native byte order, then that many bytes of UTF-8 JSON.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace nativemessaging {

// Longer messages mean the stream is out of step (or hostile); reading stops.
inline constexpr std::uint32_t kMaxMessageLength = 64u << 20;

// Where the bytes come from. read() returns the bytes read (fewer than asked
// is fine), 0 at the end of input, or -1 with errno set.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::ptrdiff_t read(char* buffer, std::size_t size) = 0;
};

// A file descriptor (standard input). Uses read(2), not stdio, so a message is
// delivered as soon as it has arrived rather than when a whole block has.
class FdSource : public ByteSource {
  public:
    explicit FdSource(int fd) : fd_(fd) {}
    std::ptrdiff_t read(char* buffer, std::size_t size) override;

  private:
    int fd_;
};

// Bytes already in memory, handed out at most `maxChunk` at a time. The bytes
// must outlive the source, so a temporary string is refused.
class MemorySource : public ByteSource {
  public:
    explicit MemorySource(std::string_view bytes, std::size_t maxChunk = SIZE_MAX)
        : bytes_(bytes), maxChunk_(maxChunk) {}
    explicit MemorySource(std::string&&, std::size_t = SIZE_MAX) = delete;
    std::ptrdiff_t read(char* buffer, std::size_t size) override;

  private:
    std::string_view bytes_;
    std::size_t maxChunk_;
};

struct Frame {
    enum class Status { message, end, tooLong, truncatedLength, truncatedMessage, readFailed };
    Status status = Status::end;
    std::string_view bytes;   // the message; valid until the next call to next()
    std::uint64_t index = 0;  // 1-based number of the message in the stream
    std::uint64_t offset = 0; // input offset of its length prefix
    std::uint32_t length = 0; // the announced length (message, tooLong, truncatedMessage)
    std::size_t received = 0; // bytes that did arrive (truncatedLength, truncatedMessage)
    int error = 0;            // errno (readFailed)
};

// Reads frames through one reused buffer that grows only as a message's bytes
// arrive, so memory stays bounded by the largest message, not by the stream,
// and goes back down after it.
class FrameReader {
  public:
    static constexpr std::size_t kChunk = std::size_t{256} * 1024;
    // Bytes past the buffer's end that may be read, never written: a parser may
    // look that far past a message's last byte.
    static constexpr std::size_t kPadding = 64;
    // After a longer message the buffer shrinks back to this as soon as it can.
    static constexpr std::size_t kKeep = 4u << 20;

    explicit FrameReader(ByteSource& source);
    Frame next();
    std::size_t capacity() const { return capacity_; }

  private:
    enum class Fill { ok, end, failed };
    Fill fill(std::size_t wanted);
    void makeRoom(std::size_t wanted);
    void resize(std::size_t capacity);

    ByteSource& source_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;      // first unread byte
    std::size_t end_ = 0;        // one past the last byte read
    std::uint64_t consumed_ = 0; // input offset of begin_
    std::uint64_t count_ = 0;
    int error_ = 0;
};

} // namespace nativemessaging
