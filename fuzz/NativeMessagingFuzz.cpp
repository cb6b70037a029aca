// Feeds arbitrary bytes to the extension host two ways: as one message, whose
// conversion must agree with an independent JSON parser and survive a round
// trip, and as a framed stream served to the extension's handler.
#include "SafariWebExtensionHandler.h"

#include "Foundation/NSArray.h"
#include "Foundation/NSDictionary.h"
#include "Foundation/NSExtensionItem.h"
#include "Foundation/NSNull.h"
#include "Foundation/NSNumber.h"
#include "Foundation/NSString.h"
#include "NativeMessaging/Host.h"
#include "NativeMessaging/JSON.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace nativemessaging;
using json = nlohmann::json;

namespace {

[[noreturn]] void mismatch(const char* what, std::string_view input) {
    std::fprintf(stderr, "%s for input of %zu bytes\n", what, input.size());
    std::abort();
}

std::string real(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17gr", v);
    return text;
}

std::string canonical(const id& value) {
    if (objc_cast<NSNull>(value)) return "null";
    if (auto s = objc_cast<NSString>(value)) return "\"" + s->UTF8String() + "\"";
    if (auto n = objc_cast<NSNumber>(value)) {
        if (n->kind() == NSNumber::Kind::boolean) return n->boolValue() ? "true" : "false";
        return n->kind() == NSNumber::Kind::integer ? std::to_string(n->longLongValue())
                                                    : real(n->doubleValue());
    }
    std::string out;
    if (auto a = objc_cast<NSArray>(value)) {
        for (const id& element : a->objects())
            out += canonical(element) + ",";
        return "[" + out + "]";
    }
    auto d = objc_cast<NSDictionary>(value);
    if (!d) std::abort();
    for (const auto& [key, element] : d->entries())
        out += "\"" + key + "\":" + canonical(element) + ",";
    return "{" + out + "}";
}

// The same text for the reference parser's values; integers beyond 64-bit signed become reals.
std::string canonical(const json& value) {
    switch (value.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case json::value_t::number_unsigned: {
        auto u = value.get<std::uint64_t>();
        return u <= INT64_MAX ? std::to_string(u) : real(static_cast<double>(u));
    }
    case json::value_t::number_float:
        return real(value.get<double>());
    case json::value_t::string:
        return "\"" + value.get_ref<const std::string&>() + "\"";
    default:
        break;
    }
    std::string out;
    if (value.is_array())
        for (const json& element : value)
            out += canonical(element) + ",";
    else
        for (const auto& [key, element] : value.items())
            out += "\"" + key + "\":" + canonical(element) + ",";
    return value.is_array() ? "[" + out + "]" : "{" + out + "}";
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The UTF-16 unit of a \u escape at `i`, or -1.
long escapedUnit(std::string_view text, std::size_t i) {
    if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return -1;
    long unit = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        int digit = hexDigit(text[k]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

bool isHigh(long unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLow(long unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The reference refuses unpaired UTF-16 halves, which the host takes as U+FFFD:
// it gets \ufffd in their place, escape for escape, so offsets stay the same.
std::string withLoneHalvesReplaced(std::string_view input) {
    std::string text(input);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') continue;
        long unit = escapedUnit(text, i);
        if (unit < 0) {
            ++i; // skips the escaped byte, so "\\u" is no \u escape
            continue;
        }
        if (isHigh(unit) && isLow(escapedUnit(text, i + 6))) {
            i += 11;
            continue;
        }
        if (isHigh(unit) || isLow(unit)) text.replace(i + 2, 4, "fffd");
        i += 5;
    }
    return text;
}

void checkConversion(std::string_view input) {
    ParseResult mine = parseMessage(input);
    // The fast parser hands what it refuses to the hand-written one: whatever it
    // takes, the hand-written one must take too, as the same value.
    ParseResult exact = parseMessageExactly(input);
    if (mine.failure.has_value() != exact.failure.has_value())
        mismatch("the two parsers accept differently", input);
    if (!mine.failure && canonical(mine.value) != canonical(exact.value))
        mismatch("the two parsers convert differently", input);
    if (mine.failure && mine.failure->kind == ParseFailure::Kind::tooDeep)
        return; // the reference has no limit
    if (mine.failure &&
        (mine.failure->kind == ParseFailure::Kind::invalidUTF8) != findInvalidUTF8(input).has_value())
        mismatch("UTF-8 verdict differs from the UTF-8 scan", input);
    // The reference takes a NUL byte for the end of its input; JSON never holds one raw.
    if (input.find('\0') != std::string_view::npos) {
        if (!mine.failure) mismatch("accepts a raw NUL byte", input);
        return;
    }
    const std::string referenceInput = withLoneHalvesReplaced(input);
    json reference = json::parse(referenceInput.begin(), referenceInput.end(), nullptr, false);
    if (reference.is_discarded() != mine.failure.has_value()) mismatch("accepts differently", input);
    if (mine.failure) return;
    if (canonical(mine.value) != canonical(reference)) mismatch("converts differently", input);
    std::string error;
    std::optional<std::string> written = encodeJSON(mine.value, error);
    if (!written) mismatch("cannot write back what it read", input);
    ParseResult again = parseMessage(*written);
    if (again.failure || canonical(again.value) != canonical(mine.value))
        mismatch("round trip differs", input);
}

// Completes every request, replying with its own message, to run the reply path.
class EchoHandler : public NSExtensionRequestHandling {
  public:
    void beginRequestWithExtensionContext(const std::shared_ptr<NSExtensionContext>& context) override {
        context->completeRequestReturningItems(context->inputItems(), {});
    }
};

void serveStream(std::string_view input) {
    static std::FILE* sink = std::fopen("/dev/null", "w");
    static SafariWebExtensionHandler handler;
    static EchoHandler echo;
    MemorySource source(input);
    serveNativeMessages(source, sink, sink, handler, "fuzz");
    MemorySource pieces(input, 3);
    serveNativeMessages(pieces, sink, sink, echo, "fuzz");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    checkConversion(input);
    serveStream(input);
    return 0;
}
