/*
 * Runs the native-messaging loop. run pulls frames from the FrameReader; deliver parses each into
 * values in an arena and hands the handler a request whose reply sink calls reply. reply frames
 * the reply's JSON onto the output, and stop reports why reading ended and picks the exit status.
 * report writes each diagnostic as one prefixed line. makeRequest wraps a message in an extension
 * item, and replyJSON pulls the reply's message back out.
 */
#include "Host.h"
#include "Foundation/NSExtensionItem.h"
#include "JSON.h"
#include "ValueArena.h"

#include <cstdarg>
#include <cstring>

namespace nativemessaging {
namespace {

using Status = Frame::Status;
using ull = unsigned long long;

class Host {
  public:
    Host(ByteSource& input, std::FILE* output, std::FILE* diagnostics, NSExtensionRequestHandling& handler,
         std::string_view programName)
        : reader_(input), output_(output), diagnostics_(diagnostics), handler_(handler), name_(programName) {}

    int run();

  private:
    void deliver(const Frame& frame);
    void reply(std::uint64_t index, const std::shared_ptr<NSArray>& items);
    int stop(const Frame& frame);
    [[gnu::format(printf, 2, 3)]] void report(const char* format, ...);

    FrameReader reader_;
    std::FILE* output_;
    std::FILE* diagnostics_;
    NSExtensionRequestHandling& handler_;
    std::string name_;
    bool outputBroken_ = false;
    std::shared_ptr<ValueArena> arena_ = std::make_shared<ValueArena>();
};

int Host::run() {
    for (;;) {
        Frame frame = reader_.next();
        // Any status other than a message ends the loop, and stop maps it to the exit status.
        if (frame.status != Status::message) return stop(frame);
        deliver(frame);
        // A failed write ends the host with status 1 once the current message is handled.
        if (outputBroken_) return 1;
    }
}

void Host::deliver(const Frame& frame) {
    // The last argument tells the parser whether the reader's padding covers the parser's
    // kReadPadding, i.e. whether it may read past the message's end.
    ParseResult parsed = parseMessage(frame.bytes, arena_, FrameReader::kPadding >= kReadPadding);
    if (parsed.failure) {
        report("message %llu (input offset %llu): %s", ull{frame.index}, ull{frame.offset},
               parsed.failure->describe().c_str());
        // A message that fails to parse is reported and skipped; the loop goes on with the next
        // one.
        return;
    }
    // The context may outlive this call only while the host runs; nothing here is asynchronous.
    auto request = makeRequest(std::move(parsed.value),
                               [this, index = frame.index](const auto& items) { reply(index, items); });
    handler_.beginRequestWithExtensionContext(request);
    // The host drops its own reference to the request before it checks whether the arena is still
    // shared.
    request.reset();
    // The message's values go at once, unless someone still holds the message:
    // then they stay with it, and the next message gets an arena of its own.
    if (arena_.use_count() == 1)
        arena_->reset();
    else
        arena_ = std::make_shared<ValueArena>();
}

void Host::reply(std::uint64_t index, const std::shared_ptr<NSArray>& items) {
    std::string error;
    std::optional<std::string> text = replyJSON(items, error);
    if (!text) {
        report("reply to message %llu not sent: it holds %s", ull{index}, error.c_str());
        return;
    }
    // The limit also keeps the length within the 32-bit prefix.
    if (text->size() > kMaxReplyLength) {
        report("reply to message %llu not sent: %zu bytes is above the limit of %zu", ull{index},
               text->size(), kMaxReplyLength);
        return;
    }
    auto length = static_cast<std::uint32_t>(text->size());
    // Flushed after each reply so it is sent at once; any failed write or flush marks the output
    // broken.
    if (std::fwrite(&length, sizeof length, 1, output_) != 1 ||
        std::fwrite(text->data(), 1, text->size(), output_) != text->size() || std::fflush(output_) != 0) {
        report("cannot write the reply to message %llu: %s", ull{index}, std::strerror(errno));
        outputBroken_ = true;
    }
}

int Host::stop(const Frame& frame) {
    const ull index = frame.index, offset = frame.offset;
    switch (frame.status) {
    case Status::end:
        return 0;
    // Unreachable from run, which calls stop only for other statuses; it falls through to status
    // 1.
    case Status::message:
        break;
    case Status::tooLong:
        report(
            "message %llu (input offset %llu): length %u is above the limit of %u bytes; the input can't be "
            "trusted any more",
            index, offset, frame.length, kMaxMessageLength);
        break;
    case Status::truncatedLength:
        report("input ends inside the length of message %llu (input offset %llu): %zu of 4 bytes", index,
               offset, frame.received);
        break;
    case Status::truncatedMessage:
        report("input ends inside message %llu (input offset %llu): %zu of %u bytes", index, offset,
               frame.received, frame.length);
        break;
    case Status::readFailed:
        report("cannot read message %llu (input offset %llu): %s", index, offset, std::strerror(frame.error));
        break;
    }
    return 1;
}

void Host::report(const char* format, ...) {
    // One write per line, so lines from a message never interleave.
    char line[1024];
    std::va_list args;
    va_start(args, format);
    // A line longer than the buffer is cut short by vsnprintf.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(diagnostics_, "%s: %s\n", name_.c_str(), line);
    std::fflush(diagnostics_);
}

} // namespace

int serveNativeMessages(ByteSource& input, std::FILE* output, std::FILE* diagnostics,
                        NSExtensionRequestHandling& handler, std::string_view programName) {
    return Host(input, output, diagnostics, handler, programName).run();
}

std::shared_ptr<NSExtensionContext> makeRequest(id message, NSExtensionContext::ReplySink replySink) {
    auto item = std::make_shared<NSExtensionItem>();
    item->setUserInfo(NSDictionary::make({{"message", std::move(message)}}));
    return std::make_shared<NSExtensionContext>(NSArray::make({std::move(item)}), std::move(replySink));
}

std::optional<std::string> replyJSON(const std::shared_ptr<NSArray>& items, std::string& error) {
    id message;
    // Null items, an empty array, a first object that is no NSExtensionItem or missing user info
    // leave message default-constructed for encodeJSON.
    if (items && items->count() > 0)
        if (auto item = objc_cast<NSExtensionItem>(items->objectAtIndex(0)))
            if (auto userInfo = item->userInfo()) message = userInfo->objectForKey("message");
    return encodeJSON(message, error);
}

} // namespace nativemessaging
