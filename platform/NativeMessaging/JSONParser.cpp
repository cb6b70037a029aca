#include "Foundation/NSArray.h"
#include "Foundation/NSDictionary.h"
#include "Foundation/NSNull.h"
#include "Foundation/NSNumber.h"
#include "Foundation/NSString.h"
#include "JSON.h"
#include "JSONLexer.h"

#include <cstring>
#include <vector>

// A hand-written parser: messages can be tens of megabytes, and the host has to
// keep up with the browser. It builds the object values directly, with an
// explicit stack instead of recursion.
namespace nativemessaging {
namespace {

using Kind = ParseFailure::Kind;

// Booleans are immutable, so every message shares the two.
const id yes = NSNumber::numberWithBool(true);
const id no = NSNumber::numberWithBool(false);

// An array or object being built.
struct Frame {
    bool object = false;
    std::vector<id> items;
    NSDictionary::Storage entries;
    std::string key;
};

class Parser {
  public:
    Parser(std::string_view text, std::vector<Frame>& stack)
        : begin_(text.data()), p_(begin_), end_(begin_ + text.size()), stack_(stack) {}
    ~Parser() { stack_.clear(); } // what a failed parse left; the capacity stays for the next message
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    ParseResult run();

  private:
    bool fail(Kind kind, const char* detail) {
        failure_ = ParseFailure{kind, static_cast<std::size_t>(p_ - begin_), detail};
        return false;
    }
    bool at(char c) const { return p_ < end_ && *p_ == c; }
    void skipWhitespace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }
    bool value(id& out);
    bool open(bool object, id& out);
    bool key();
    bool afterValue(id& value, bool& done);
    id close();
    bool token(const char* why) { return !why || fail(Kind::invalidJSON, why); }
    bool literal(std::string_view word, const id& result, id& out);

    const char* begin_;
    const char* p_;
    const char* end_;
    std::vector<Frame>& stack_;
    ParseFailure failure_;
};

ParseResult Parser::run() {
    if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    for (bool done = false;;) {
        skipWhitespace();
        id result;
        // A null result with success means a container opened and wants its first element.
        if (!value(result) || (result && !afterValue(result, done))) break;
        if (done) return {std::move(result), std::nullopt};
    }
    // Whatever broke the parse, bytes that aren't UTF-8 are the first thing wrong.
    if (auto bad = findInvalidUTF8(std::string_view(begin_, static_cast<std::size_t>(end_ - begin_))))
        failure_ = ParseFailure{Kind::invalidUTF8, *bad, {}};
    return {nullptr, std::move(failure_)};
}

// Adds a finished value to its container, closing every container that ends
// right after it. Leaves `value` as the whole message once the outermost closes.
bool Parser::afterValue(id& value, bool& done) {
    for (;;) {
        skipWhitespace();
        if (stack_.empty()) {
            done = true;
            return p_ == end_ || fail(Kind::invalidJSON, "unexpected data after the value");
        }
        Frame& frame = stack_.back();
        if (frame.object)
            frame.entries.insert_or_assign(std::move(frame.key), std::move(value));
        else
            frame.items.push_back(std::move(value));
        if (p_ == end_) return fail(Kind::invalidJSON, "input ends inside an array or object");
        if (*p_ == ',') {
            ++p_;
            return !frame.object || key();
        }
        if (*p_ != (frame.object ? '}' : ']'))
            return fail(Kind::invalidJSON, frame.object ? "expected ',' or '}'" : "expected ',' or ']'");
        ++p_;
        value = close();
    }
}

bool Parser::value(id& out) {
    if (p_ == end_) return fail(Kind::invalidJSON, "expected a value");
    switch (*p_) {
    case '{':
        return open(true, out);
    case '[':
        return open(false, out);
    case '"': {
        std::string text;
        if (!token(lexer::readString(p_, end_, text))) return false;
        out = NSString::make(std::move(text));
        return true;
    }
    case 't':
        return literal("true", yes, out);
    case 'f':
        return literal("false", no, out);
    case 'n':
        return literal("null", NSNull::null(), out);
    default:
        if ((*p_ >= '0' && *p_ <= '9') || *p_ == '-') return token(lexer::readNumber(p_, end_, out));
        return fail(Kind::invalidJSON, "expected a value");
    }
}

bool Parser::open(bool object, id& out) {
    if (stack_.size() == kMaxNestingDepth) return fail(Kind::tooDeep, "");
    ++p_;
    stack_.emplace_back().object = object;
    skipWhitespace();
    if (at(object ? '}' : ']')) {
        ++p_;
        out = close();
        return true;
    }
    return !object || key();
}

bool Parser::key() {
    skipWhitespace();
    if (!at('"')) return fail(Kind::invalidJSON, "expected a string as the key");
    if (!token(lexer::readString(p_, end_, stack_.back().key))) return false;
    skipWhitespace();
    if (!at(':')) return fail(Kind::invalidJSON, "expected ':' after the key");
    ++p_;
    return true;
}

id Parser::close() {
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    if (frame.object) return NSDictionary::make(std::move(frame.entries));
    return NSArray::make(std::move(frame.items));
}

bool Parser::literal(std::string_view word, const id& result, id& out) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
        return fail(Kind::invalidJSON, "invalid literal");
    p_ += word.size();
    out = result;
    return true;
}

} // namespace

ParseResult parseMessageExactly(std::string_view text) {
    // The stack of open containers is kept from message to message, so a
    // message allocates only the values it holds.
    thread_local std::vector<Frame> stack;
    return Parser(text, stack).run();
}

} // namespace nativemessaging
