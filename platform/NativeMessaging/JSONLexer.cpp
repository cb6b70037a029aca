#include "JSONLexer.h"
#include "Foundation/NSNumber.h"
#include "JSON.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace nativemessaging::lexer {
namespace {

constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes a string holds as they are: no quote, backslash, control or non-ASCII byte.
bool plain(char c) {
    auto b = static_cast<unsigned char>(c);
    return b >= 0x20 && b < 0x80 && c != '"' && c != '\\';
}

// Skips plain bytes eight at a time; long strings are most of a large message.
const char* skipPlain(const char* p, const char* end) {
    // Each test sets a byte's high bit for a byte below 0x20 or equal to '"' or '\\', and w flags
    // bytes from 0x80 up. A borrow can flag a later byte too, but only after a real hit, so the
    // word loop may stop early and the byte loop below decides exactly.
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    while (end - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        std::uint64_t control = (w - ones * 0x20) & ~w;
        std::uint64_t quote = w ^ (ones * '"'), backslash = w ^ (ones * '\\');
        quote = (quote - ones) & ~quote;
        backslash = (backslash - ones) & ~backslash;
        if ((control | quote | backslash | w) & highs) break;
        p += 8;
    }
    while (p < end && plain(*p))
        ++p;
    return p;
}

void appendUTF8(std::string& out, std::uint32_t cp) {
    char bytes[4];
    // Example: for U+00E9, n = 2. The loop writes 0x80|0x29 = 0xA9 and shifts cp to 3, and then
    // the lead byte is 0xC0|3 = 0xC3.
    std::size_t n = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    static constexpr unsigned char lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    for (std::size_t i = n - 1; i > 0; --i, cp >>= 6)
        bytes[i] = static_cast<char>(0x80 | (cp & 0x3F));
    bytes[0] = static_cast<char>(lead[n] | cp);
    out.append(bytes, n);
}

const char* hex4(const char*& p, const char* end, std::uint32_t& out) {
    if (end - p < 4) return "input ends inside a \\u escape";
    // from_chars takes no sign or prefix, and the check on last refuses a non-hex byte within the
    // four.
    auto [last, ec] = std::from_chars(p, p + 4, out, 16);
    if (ec != std::errc{} || last != p + 4) return "expected four hex digits after \\u";
    p += 4;
    return nullptr;
}

const char* escape(const char*& p, const char* end, std::string& out) {
    if (end - p < 2) return "input ends inside an escape";
    static constexpr std::string_view from = "\"\\/bfnrt", to = "\"\\/\b\f\n\r\t";
    if (std::size_t i = from.find(p[1]); i != std::string_view::npos) {
        out += to[i];
        p += 2;
        return nullptr;
    }
    if (p[1] != 'u') return "invalid escape in a string";
    p += 2;
    std::uint32_t cp = 0;
    if (const char* why = hex4(p, end, cp)) return why;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        // A high half joins the low half escaped right after it. Page scripts can
        // hold unpaired halves (JSON.stringify writes them as escapes); each one
        // becomes U+FFFD, as browsers do when they turn such strings into UTF-8.
        std::uint32_t low = 0;
        const char* next = p + 2;
        if (end - p >= 6 && p[0] == '\\' && p[1] == 'u' && !hex4(next, end, low) && low >= 0xDC00 &&
            low <= 0xDFFF) {
            p = next;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else {
            cp = kReplacementCharacter;
        }
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
        cp = kReplacementCharacter;
    }
    appendUTF8(out, cp);
    return nullptr;
}

const char* skipDigits(const char*& p, const char* end, const char* whyNone) {
    if (p == end || !digit(*p)) return whyNone;
    while (p < end && digit(*p))
        ++p;
    return nullptr;
}

} // namespace

const char* readString(const char*& p, const char* end, std::string& out) {
    out.clear();
    ++p;
    // run marks the first byte not yet copied to out; an escape appends its own bytes, and run
    // then moves past it.
    for (const char* run = p;;) {
        p = skipPlain(p, end);
        if (p < end && static_cast<unsigned char>(*p) >= 0x80) {
            // Well-formed UTF-8 is taken as it is, as part of the run.
            std::size_t n = utf8SequenceLength(reinterpret_cast<const unsigned char*>(p),
                                               reinterpret_cast<const unsigned char*>(end));
            if (n == 0) return "not UTF-8";
            p += n;
            continue;
        }
        out.append(run, static_cast<std::size_t>(p - run));
        if (p == end) return "input ends inside a string";
        if (*p == '"') {
            ++p;
            return nullptr;
        }
        if (*p != '\\') return "control character in a string";
        if (const char* why = escape(p, end, out)) return why;
        run = p;
    }
}

const char* readNumber(const char*& p, const char* end, id& out) {
    const char* start = p;
    if (*p == '-') ++p;
    // A leading zero stands alone: in 0123 only the 0 is read, and the caller then meets the 1 as
    // an unexpected byte.
    if (p < end && *p == '0')
        ++p;
    else if (const char* why = skipDigits(p, end, "expected a digit"))
        return why;
    bool integral = true;
    if (p < end && *p == '.') {
        ++p;
        if (const char* why = skipDigits(p, end, "expected a digit after '.'")) return why;
        integral = false;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-')) ++p;
        if (const char* why = skipDigits(p, end, "expected a digit in the exponent")) return why;
        integral = false;
    }
    std::int64_t integer = 0;
    // An integer beyond 64 bits fails from_chars here and is read as a real instead; -0 counts as
    // integral and becomes integer 0.
    if (integral && std::from_chars(start, p, integer).ec == std::errc{}) {
        out = NSNumber::numberWithLongLong(integer);
        return nullptr;
    }
    double real = 0;
    if (std::from_chars(start, p, real).ec == std::errc::result_out_of_range) {
        // Too large is an error; too small rounds toward zero, as strtod does.
        real = std::strtod(std::string(start, p).c_str(), nullptr);
        if (!std::isfinite(real)) return "number out of range";
    }
    out = NSNumber::numberWithDouble(real);
    return nullptr;
}

} // namespace nativemessaging::lexer
