/*
 * Runs serveNativeMessages over in-memory streams and checks its exit status, the replies it
 * writes, the diagnostic lines it prints and the messages its handler saw. RecordingHandler
 * records each request's message and then runs a per-case action that may complete or cancel it,
 * and Capture gives back what was written to a FILE*. A bad message is skipped with one diagnostic
 * and status 0, while broken framing, a read error or a failed write ends serving with status 1.
 */
#include "Framing.h"
#include "ObjectText.h"

#include "Foundation/NSExtensionItem.h"
#include "Foundation/NSNumber.h"
#include "Foundation/NSString.h"
#include "NativeMessaging/Host.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

using namespace nativemessaging;

namespace {

using Action = std::function<void(NSExtensionContext&)>;

// Records the "message" of every request it gets, then does `action` with it.
class RecordingHandler : public NSExtensionRequestHandling {
  public:
    explicit RecordingHandler(Action action) : action_(std::move(action)) {}
    // Reads the message from the envelope makeRequest builds: the first input item's user info
    // under "message".
    void beginRequestWithExtensionContext(const std::shared_ptr<NSExtensionContext>& context) override {
        auto item = objc_cast<NSExtensionItem>(context->inputItems()->objectAtIndex(0));
        messages.push_back(objectText(item->userInfo()->objectForKey("message")));
        // With no action the request stays open, so nothing is written for it.
        if (action_) action_(*context);
    }
    std::vector<std::string> messages;

  private:
    Action action_;
};

// A FILE* whose contents the test can read back.
class Capture {
  public:
    // open_memstream allocates data_ with malloc and updates data_ and size_ on each flush and on
    // close, hence the free in the destructor.
    Capture() : file_(open_memstream(&data_, &size_)) {}
    ~Capture() { std::free(data_); }
    std::FILE* file() { return file_; }
    // Closes the stream, so this must be the last use of file().
    std::string take() {
        std::fclose(file_);
        return std::string(data_, size_);
    }

  private:
    // Declared before file_, so both are initialised when the constructor passes their addresses
    // to open_memstream.
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

// status is what serveNativeMessages returned, output the reply bytes, diagnostics the error
// stream split into lines, messages what the handler recorded.
struct Served {
    int status;
    std::string output;
    std::vector<std::string> diagnostics;
    std::vector<std::string> messages;
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// output, when given, replaces the captured reply stream, as with /dev/full; "test" starts every
// diagnostic.
Served serve(ByteSource& source, Action action = {}, std::FILE* output = nullptr) {
    RecordingHandler handler(std::move(action));
    Capture out, err;
    int status = serveNativeMessages(source, output ? output : out.file(), err.file(), handler, "test");
    return {status, out.take(), lines(err.take()), handler.messages};
}

Served serve(const std::string& stream, Action action = {}) {
    // Reads of at most 7 bytes, so lengths and bodies arrive over several refills.
    MemorySource source(stream, 7); // small reads, as from a pipe
    return serve(source, std::move(action));
}

// One input stream with the status, the delivered messages and the diagnostic lines it must
// produce.
struct InputCase {
    const char* name;
    std::string stream;
    int status;
    std::vector<std::string> messages;
    std::vector<std::string> diagnostics;
};

const std::string one = frame("1"), two = frame("[2]"); // 5 and 7 bytes

// "{oops}" is message 2 at offset 5, right after the 5 bytes of one, and the message after it is
// still delivered with status 0. Broken framing ends serving with status 1 and nothing after it is
// delivered; 67108865 is kMaxMessageLength + 1. Of 600 opening brackets, the one at byte 512 is
// the first too deep.
const std::vector<InputCase> inputCases = {
    {"well-formed messages",
     one + two + frame(R"({"message":{"message":"x"}})"),
     0,
     {"1", "[2]", R"({"message":{"message":"x"}})"},
     {}},
    {"empty input", "", 0, {}, {}},
    {"not JSON, then a good one",
     one + frame("{oops}") + two,
     0,
     {"1", "[2]"},
     {"test: message 2 (input offset 5): not valid JSON at byte offset 1: expected a string as the key"}},
    {"not UTF-8",
     frame("\"\xC3(\"") + one,
     0,
     {"1"},
     {"test: message 1 (input offset 0): not valid UTF-8 at byte offset 1"}},
    {"empty message",
     frame("") + one,
     0,
     {"1"},
     {"test: message 1 (input offset 0): not valid JSON at byte offset 0: expected a value"}},
    {"nested too deep",
     frame(std::string(600, '[')) + one,
     0,
     {"1"},
     {"test: message 1 (input offset 0): nested deeper than 512 levels at byte offset 512"}},
    {"length above 64 MiB",
     one + lengthPrefix(kMaxMessageLength + 1) + two,
     1,
     {"1"},
     {"test: message 2 (input offset 5): length 67108865 is above the limit of 67108864 bytes; the input "
      "can't "
      "be trusted any more"}},
    {"ends inside a length",
     one + std::string("\x01\x00\x00", 3),
     1,
     {"1"},
     {"test: input ends inside the length of message 2 (input offset 5): 3 of 4 bytes"}},
    {"ends inside a message",
     one + lengthPrefix(10) + "abc",
     1,
     {"1"},
     {"test: input ends inside message 2 (input offset 5): 3 of 10 bytes"}},
};

TEST(ServeNativeMessages, DeliversGoodMessagesAndReportsBadInput) {
    for (const auto& c : inputCases) {
        // No action is given, so no request is completed and the output must stay empty.
        Served s = serve(c.stream);
        EXPECT_EQ(s.status, c.status) << c.name;
        EXPECT_EQ(s.messages, c.messages) << c.name;
        EXPECT_EQ(s.diagnostics, c.diagnostics) << c.name;
        EXPECT_EQ(s.output, "") << c.name;
    }
}

TEST(ServeNativeMessages, ReportsAReadError) {
    // Every read fails with EIO, so not even message 1 can be read; the diagnostic ends with the
    // system's text for that error.
    struct FailingSource : ByteSource {
        std::ptrdiff_t read(char*, std::size_t) override {
            errno = EIO;
            return -1;
        }
    } source;
    Served s = serve(source);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.diagnostics, std::vector<std::string>{"test: cannot read message 1 (input offset 0): "
                                                      "Input/output error"});
}

// A null user info gives an item with none, which replies "null".
std::shared_ptr<NSExtensionItem> replyItem(std::shared_ptr<NSDictionary> userInfo) {
    auto item = std::make_shared<NSExtensionItem>();
    item->setUserInfo(std::move(userInfo));
    return item;
}

// Completes each request at once with the given items, copied into the action.
Action completeWith(const std::vector<id>& items) {
    return [items](NSExtensionContext& c) { c.completeRequestReturningItems(NSArray::make(items), {}); };
}

// What completing or cancelling the request for message "1" must write, and the start of its one
// diagnostic, or empty for none.
struct ReplyCase {
    const char* name;
    Action action;
    std::string output;
    std::string diagnostic; // expected within the one line, if any
};

// A completed request's reply goes to the output framed like the input; an
// uncompleted or cancelled one writes nothing.
TEST(ServeNativeMessages, WritesTheRepliesOfCompletedRequests) {
    auto ok = NSDictionary::make({{"ok", NSNumber::numberWithBool(true)}});
    // The reply is the JSON of the item's "message", and no items or no user info give "null". A
    // string of 2^20 characters becomes 1048576 + 2 quotes = 1048578 bytes, over the 1048576
    // limit, so it is dropped with a diagnostic while serving goes on with status 0.
    const std::vector<ReplyCase> cases = {
        {"reply", completeWith({replyItem(NSDictionary::make({{"message", ok}}))}), frame(R"({"ok":true})"),
         ""},
        {"no items", completeWith({}), frame("null"), ""},
        {"item without user info", completeWith({replyItem(nullptr)}), frame("null"), ""},
        {"left uncompleted", {}, "", ""},
        {"cancelled", [](NSExtensionContext& c) { c.cancelRequestWithError(nullptr); }, "", ""},
        {"reply above 1 MiB",
         completeWith(
             {replyItem(NSDictionary::make({{"message", NSString::make(std::string(1 << 20, 'a'))}}))}),
         "", "test: reply to message 1 not sent: 1048578 bytes is above the limit of 1048576"},
        {"reply JSON can't carry",
         completeWith({replyItem(NSDictionary::make({{"message", std::make_shared<NSExtensionItem>()}}))}),
         "", "test: reply to message 1 not sent: it holds an object of class NSExtensionItem"},
    };
    for (const auto& c : cases) {
        Served s = serve(frame("1"), c.action);
        EXPECT_EQ(s.status, 0) << c.name;
        EXPECT_EQ(s.output, c.output) << c.name;
        // An ASSERT, so diagnostics[0] below is read only when it exists.
        ASSERT_EQ(s.diagnostics.size(), c.diagnostic.empty() ? 0u : 1u) << c.name;
        if (!c.diagnostic.empty()) {
            // rfind from position 0 is a starts-with test, so only the start of the line is fixed.
            EXPECT_EQ(s.diagnostics[0].rfind(c.diagnostic, 0), 0u) << s.diagnostics[0];
        }
    }
}

// The values of a message are made in an arena that the next message reuses;
// a handler that keeps a request keeps its message intact all the same.
TEST(ServeNativeMessages, AKeptRequestKeepsItsMessage) {
    std::vector<std::shared_ptr<NSExtensionContext>> kept;
    // Keeps each context past the call and never completes it.
    struct Keeper : NSExtensionRequestHandling {
        explicit Keeper(std::vector<std::shared_ptr<NSExtensionContext>>& k) : kept(k) {}
        void beginRequestWithExtensionContext(const std::shared_ptr<NSExtensionContext>& context) override {
            kept.push_back(context);
        }
        std::vector<std::shared_ptr<NSExtensionContext>>& kept;
    } keeper(kept);
    std::vector<std::string> sent;
    std::string stream;
    // Twenty messages differing in every value, so one message's values turning up in another's
    // place fail the comparison below.
    for (int i = 0; i < 20; ++i) {
        sent.push_back(R"({"message":{"list":[)" + std::to_string(i) +
                       R"(],"message":"a name longer than a short string )" + std::to_string(i) + "\"}}");
        stream += frame(sent.back());
    }
    MemorySource source(stream);
    Capture out, err;
    EXPECT_EQ(serveNativeMessages(source, out.file(), err.file(), keeper, "test"), 0);
    // No request is completed and every message is valid, so neither stream gets a byte.
    EXPECT_EQ(out.take() + err.take(), "");
    ASSERT_EQ(kept.size(), sent.size());
    // Checked once all twenty have been served.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        auto item = objc_cast<NSExtensionItem>(kept[i]->inputItems()->objectAtIndex(0));
        EXPECT_EQ(objectText(item->userInfo()->objectForKey("message")), sent[i]);
    }
}

TEST(ServeNativeMessages, StopsWhenRepliesCannotBeWritten) {
    // Every write to /dev/full fails with ENOSPC.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_TRUE(full);
    const std::string stream = frame("1") + frame("2");
    MemorySource source(stream);
    // Each request is completed with no items, so a "null" reply is due for message 1; that write
    // fails and serving stops before message 2 reaches the handler.
    Served s = serve(source, completeWith({}), full);
    std::fclose(full);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.messages, std::vector<std::string>{"1"});
    EXPECT_EQ(s.diagnostics,
              std::vector<std::string>{"test: cannot write the reply to message 1: No space left on device"});
}

} // namespace
