/*
 * Checks UTF-8 by the rules of RFC 3629 and formats parse failures as text. utf8SequenceLength
 * judges one sequence from its lead byte and the allowed range of its second byte, and
 * findInvalidUTF8 walks the text with it, skipping eight ASCII bytes at a time.
 */
#include "JSON.h"

#include <cstdint>
#include <cstring>

namespace nativemessaging {
namespace {
bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
bool within(unsigned char c, unsigned char lo, unsigned char hi) {
    return c >= lo && c <= hi;
}
} // namespace

// p must be before end, because the lead byte is read without a check. Example: ED A0 80 returns
// 0, since A0 is above the 9F limit for ED.
std::size_t utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char b = p[0];
    const std::ptrdiff_t available = end - p;
    if (b < 0x80) return 1;
    if (b < 0xC2) return 0; // a continuation byte, or an overlong two-byte form
    if (b < 0xE0) return available >= 2 && continuation(p[1]) ? 2 : 0;
    if (b < 0xF0) {
        // E0 would be overlong below A0; ED above 9F would be a surrogate.
        const unsigned char lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
        return available >= 3 && within(p[1], lo, hi) && continuation(p[2]) ? 3 : 0;
    }
    if (b < 0xF5) {
        // F0 would be overlong below 90; F4 above 8F would pass U+10FFFF.
        const unsigned char lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
        return available >= 4 && within(p[1], lo, hi) && continuation(p[2]) && continuation(p[3]) ? 4 : 0;
    }
    return 0;
}

std::optional<std::size_t> findInvalidUTF8(std::string_view text) {
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = begin + text.size();
    const auto* p = begin;
    while (p < end) {
        std::uint64_t word;
        // A word with no high bit set is eight one-byte sequences.
        if (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080u) == 0)) {
            p += 8;
            continue;
        }
        std::size_t n = utf8SequenceLength(p, end);
        if (n == 0) return static_cast<std::size_t>(p - begin);
        p += n;
    }
    return std::nullopt;
}

std::string ParseFailure::describe() const {
    const std::string at = " at byte offset " + std::to_string(offset);
    switch (kind) {
    case Kind::invalidUTF8:
        return "not valid UTF-8" + at;
    case Kind::tooDeep:
        return "nested deeper than " + std::to_string(kMaxNestingDepth) + " levels" + at;
    case Kind::invalidJSON:
        break;
    }
    // Example: "not valid JSON at byte offset 5: expected ':' after the key".
    return "not valid JSON" + at + ": " + detail;
}

} // namespace nativemessaging
