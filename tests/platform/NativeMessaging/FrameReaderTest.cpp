/*
 * Drives FrameReader over byte sources and checks each frame it returns: a table of streams read
 * in pieces of several sizes, the growth and release of its buffer, a failing read, and a pipe
 * holding a single message. describe turns a frame into one comparable string, and readAll
 * collects those strings up to the first frame that is not a message.
 */
#include "Framing.h"

#include "NativeMessaging/Frames.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace nativemessaging;
using Status = Frame::Status;

namespace {

// Kind, then "#" the frame's number counting from 1 and "@" the stream offset where it starts,
// then the fields that kind fills: "message#2@5 [2]" is the second frame, five bytes in.
std::string describe(const Frame& f) {
    std::string where = "#" + std::to_string(f.index) + "@" + std::to_string(f.offset);
    switch (f.status) {
    case Status::message:
        return "message" + where + " " + std::string(f.bytes);
    case Status::end:
        return "end" + where;
    case Status::tooLong:
        return "tooLong" + where + " " + std::to_string(f.length);
    case Status::truncatedLength:
        return "truncatedLength" + where + " got " + std::to_string(f.received);
    case Status::truncatedMessage:
        return "truncatedMessage" + where + " got " + std::to_string(f.received) + "/" +
               std::to_string(f.length);
    case Status::readFailed:
        return "readFailed" + where;
    }
    return "?";
}

// Reads frames until one that ends the stream.
std::vector<std::string> readAll(ByteSource& source) {
    FrameReader reader(source);
    std::vector<std::string> frames;
    for (;;) {
        Frame f = reader.next();
        frames.push_back(describe(f));
        // end and every error stop the stream, so each list ends with exactly one of them.
        if (f.status != Status::message) return frames;
    }
}

struct StreamCase {
    const char* name;
    std::string stream;
    std::vector<std::string> frames;
};

const std::string limit = std::to_string(kMaxMessageLength);
const std::string aboveLimit = std::to_string(kMaxMessageLength + 1);

// Each frame adds 4 bytes of length, so "1" takes 5 and "[2]" 7, and the frames start at 0, 5 and
// 12 with the end at 19. A length at the limit is accepted and only its missing body is reported;
// one byte more is tooLong, and the "xyz" after it is never read as a message.
const std::vector<StreamCase> streamCases = {
    {"empty input", "", {"end#1@0"}},
    {"one message", frame("{}"), {"message#1@0 {}", "end#2@6"}},
    {"empty message", frame(""), {"message#1@0 ", "end#2@4"}},
    {"several messages",
     frame("1") + frame("[2]") + frame("\"x\""),
     {"message#1@0 1", "message#2@5 [2]", "message#3@12 \"x\"", "end#4@19"}},
    {"ends inside a length",
     frame("1") + std::string("\x05\x00", 2),
     {"message#1@0 1", "truncatedLength#2@5 got 2"}},
    {"ends inside a message",
     frame("1") + lengthPrefix(10) + "abc",
     {"message#1@0 1", "truncatedMessage#2@5 got 3/10"}},
    {"length at the limit is accepted",
     lengthPrefix(kMaxMessageLength),
     {"truncatedMessage#1@0 got 0/" + limit}},
    {"length above the limit",
     frame("1") + lengthPrefix(kMaxMessageLength + 1) + "xyz",
     {"message#1@0 1", "tooLong#2@5 " + aboveLimit}},
    {"largest length", lengthPrefix(0xFFFFFFFFu), {"tooLong#1@0 4294967295"}},
};

// Every stream is read in pieces of several sizes, so refills land inside
// lengths and messages alike.
class FrameReaderStreams : public testing::TestWithParam<std::size_t> {};

// Each case gets a fresh source whose reads return at most the parameter's number of bytes.
TEST_P(FrameReaderStreams, SplitsTheStreamIntoFrames) {
    for (const auto& c : streamCases) {
        MemorySource source(c.stream, GetParam());
        EXPECT_EQ(readAll(source), c.frames) << c.name;
    }
}

// 1 and 3 split even the 4-byte lengths; SIZE_MAX hands over everything in one read.
INSTANTIATE_TEST_SUITE_P(ChunkSizes, FrameReaderStreams, testing::Values(1, 3, 4096, SIZE_MAX));

TEST(FrameReader, BufferStaysAtTheLargestMessageNotTheStream) {
    // 5000 frames of 4 + 1000 bytes, just over 5 MB in all.
    std::string small;
    for (int i = 0; i < 5000; ++i)
        small += frame(std::string(1000, 'a'));
    MemorySource smallSource(small);
    FrameReader smallReader(smallSource);
    while (smallReader.next().status == Status::message) {
    }
    EXPECT_EQ(smallReader.capacity(), FrameReader::kChunk); // 5 MB read through one 64 KiB buffer

    const std::size_t large = 300'000;
    std::string mixed = frame(std::string(large, 'b'));
    for (int i = 0; i < 50; ++i)
        mixed += frame(std::string(large, 'c')) + frame("1");
    // Reads of 10,000 bytes, so each 300,000-byte message arrives over many refills.
    MemorySource mixedSource(mixed, 10'000);
    FrameReader mixedReader(mixedSource);
    while (mixedReader.next().status == Status::message) {
    }
    // The bound is one largest message with its 4-byte prefix, plus one chunk.
    EXPECT_LE(mixedReader.capacity(), large + 4 + FrameReader::kChunk);
}

// One huge message does not keep its buffer: the next ones read through a small one.
TEST(FrameReader, GivesBackTheBufferOfAHugeMessage) {
    // Three times kKeep, more than the reader may hold on to afterwards, read 1 MiB at a time.
    const std::string huge(3 * FrameReader::kKeep, 'h');
    std::string stream = frame(huge);
    for (int i = 0; i < 3; ++i)
        stream += frame("[1]");
    MemorySource source(stream, 1 << 20);
    FrameReader reader(source);
    Frame f = reader.next();
    ASSERT_EQ(f.status, Status::message);
    EXPECT_EQ(f.bytes, huge);
    for (int i = 0; i < 3; ++i) {
        f = reader.next();
        ASSERT_EQ(f.status, Status::message);
        EXPECT_EQ(f.bytes, "[1]");
        // Checked after every small message, so the large buffer must be gone by the first.
        EXPECT_LE(reader.capacity(), FrameReader::kKeep);
    }
    EXPECT_EQ(reader.next().status, Status::end);
}

// The buffer grows with the bytes that arrive, not with the length announced.
TEST(FrameReader, AnnouncedLengthAloneAllocatesNothingBig) {
    // Only 1 MiB follows a length of kMaxMessageLength, so the frame ends truncated.
    const std::size_t arrived = 1 << 20;
    std::string stream = lengthPrefix(kMaxMessageLength) + std::string(arrived, 'x');
    MemorySource source(stream);
    FrameReader reader(source);
    EXPECT_EQ(reader.next().status, Status::truncatedMessage);
    // The bound follows the bytes that arrived, far below the length announced.
    EXPECT_LE(reader.capacity(), 2 * (arrived + FrameReader::kChunk));
}

TEST(FrameReader, ReportsAReadError) {
    struct FailingSource : ByteSource {
        std::ptrdiff_t read(char*, std::size_t) override {
            // The reader hands back the errno left by the failed read as f.error.
            errno = EIO;
            return -1;
        }
    } source;
    FrameReader reader(source);
    Frame f = reader.next();
    EXPECT_EQ(f.status, Status::readFailed);
    EXPECT_EQ(f.error, EIO);
}

// A host must answer a message once it has arrived, not wait for the input
// to fill a block: the browser waits for the reply before sending more.
TEST(FrameReader, DeliversAMessageFromAPipeWithoutWaitingForMore) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Non-blocking, so a reader that waits for more input fails instead of hanging.
    ASSERT_EQ(fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
    std::string bytes = frame("{\"message\":\"ping\"}");
    // The whole frame is in the pipe before reading, and nothing more follows until the write end
    // is closed.
    ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    FdSource source(fds[0]);
    FrameReader reader(source);
    Frame f = reader.next();
    EXPECT_EQ(f.status, Status::message);
    EXPECT_EQ(f.bytes, "{\"message\":\"ping\"}");
    // With the write end closed and reads blocking again, the next read sees end of file, which
    // must come out as end.
    close(fds[1]);
    fcntl(fds[0], F_SETFL, 0);
    EXPECT_EQ(reader.next().status, Status::end);
    close(fds[0]);
}

} // namespace
