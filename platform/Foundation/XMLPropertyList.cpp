// The XML form. pugixml parses without recursion; the document is then turned
// into values with a stack of our own, so a document nested tens of thousands of
// levels deep is refused at `maxDepth` instead of overflowing the stack.
#include "NSArray.h"
#include "NSData.h"
#include "NSDate.h"
#include "NSDictionary.h"
#include "NSNumber.h"
#include "NSString.h"
#include "PropertyListCodec.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <pugixml.hpp>

namespace PropertyList::codec {
namespace {

// The standard base64 alphabet; a character's index is its 6-bit value, so `find` decodes in
// Reader::data and indexing encodes in appendBase64.
constexpr std::string_view base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// A value that shares its parts can be far larger written out as a tree.
constexpr std::size_t maxXMLBytes = std::size_t{64} << 20;
// Turns day counts into seconds when reading dates, and splits seconds back into a day and a time
// of day when writing.
constexpr std::int64_t secondsPerDay = 86400;
// Years read from a <date> outside ±maxYear are refused before any day arithmetic, so days *
// secondsPerDay in `date` cannot overflow.
constexpr std::int64_t maxYear = 100'000'000; // its seconds still fit 64 bits

// The XML whitespace characters, used to trim number and date text, to pass over blank text nodes
// and to skip line breaks inside base64.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Returns a view into the same characters, so the caller's string must outlive the result.
std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// An empty node value also counts as blank, since the loop never runs.
bool isBlankText(pugi::xml_node node) {
    for (const char* c = node.value(); *c; ++c)
        if (!isBlank(*c)) return false;
    return true;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and back.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // The year is counted from March, so a leap day falls at its end; January and February belong
    // to the year before (2000-01-01 is reckoned as month 11 of 1999).
    year -= month <= 2;
    // The 400-year era is a floor division, so subtracting 399 first makes a negative year land in
    // the era before zero rather than the one after.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // Days since March 1: (153 * m + 2) / 5 totals the months' 31/30-day pattern starting from
    // March, e.g. March (m = 0) gives 0 and April (m = 1) gives 155 / 5 = 31.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    // 365 days a year, plus a leap day every 4 years except at the centuries; the 400-year leap
    // day is carried by the era.
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the day count from 0000-03-01 to 1970-01-01. Traced for 1970-01-01: year 1969, era
    // 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

void civilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day) {
    // Moves the origin to 0000-03-01, undoing the last step of daysFromCivil.
    days += 719468;
    // A floor division into 146097-day eras, so negative day counts fall in the era before.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Removes the leap days at 4-, 100- and 400-year boundaries before dividing by 365, giving a
    // year within the era from 0 to 399.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // The month counted from March (0 to 11), inverting the 153 / 5 formula of daysFromCivil.
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    // Counts 10 and 11 are January and February.
    month = shifted < 10 ? shifted + 3 : shifted - 9;
    // January and February were counted in the March-based year before, so they add one.
    year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2);
}

// ---- reading ----

// The whole text is one number (from_chars reads no blanks, no "+", and the same in every locale).
template <class Number, class... Base> bool readNumber(std::string_view text, Number& out, Base... base) {
    // The base pack is empty for doubles and holds 16 or 10 for integers.
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), out, base...);
    // All of the text must be used: "12 " fails, because reading stops at the blank.
    return !text.empty() && status == std::errc() && end == text.data() + text.size();
}

// Turns a pugixml document into values, walking containers with its own stack of frames instead of
// recursing; the first failure writes its reason into the caller's string and ends the read.
class Reader {
  public:
    // Only a reference is kept, so the error string must outlive the Reader.
    explicit Reader(std::string& error) : error_(error) {}

    // Checks the document's shape first: exactly one top element, named plist, which holds exactly
    // one value element; everything else at those levels must be blank or ignorable.
    id run(std::string_view bytes) {
        // XML cannot hold NUL, and pugixml would end the text there.
        if (bytes.find('\0') != std::string_view::npos) return fail("holds a NUL byte");
        pugi::xml_document document;
        // parse_ws_pcdata keeps text nodes that are only whitespace, so blanks inside a <string>
        // survive and stray text can be told apart from layout.
        auto parsed = document.load_buffer(bytes.data(), bytes.size(),
                                           pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
        if (!parsed) return fail(std::string("not valid XML: ") + parsed.description());
        pugi::xml_node plist;
        for (auto node : document.children())
            if (node.type() == pugi::node_element) {
                if (plist) return fail("more than one top element");
                plist = node;
            } else if (node.type() == pugi::node_pcdata && !isBlankText(node)) {
                return fail("text outside the top element");
            }
        // Also refuses a document with no element at all.
        if (!plist || std::string_view(plist.name()) != "plist") return fail("no plist element");
        pugi::xml_node top;
        for (auto node : plist.children()) {
            if (node.type() == pugi::node_element) {
                if (top) return fail("the plist element holds more than one value");
                top = node;
            } else if (!blankOrIgnorable(node)) {
                return fail("text between elements");
            }
        }
        if (!top) return fail("the plist element holds no value");
        return build(top);
    }

  private:
    // One open container: `next` walks its children in document order, and a dictionary fills
    // `entries` while an array fills `items`.
    struct Frame {
        pugi::xml_node next; // the next child to read
        bool dictionary;
        std::vector<id> items;
        NSDictionary::Storage entries;
        std::optional<std::string> key; // read, waiting for its value
    };

    // Its result is returned both where an id and where a bool is expected, as the failure value
    // of each; every caller returns at once, so the first reason is the one left in `error_`.
    Refusal fail(std::string reason) {
        error_ = "XML property list: " + std::move(reason);
        return {};
    }

    // Whitespace-only text, comments, processing instructions, declarations and doctypes may sit
    // between elements; CDATA and other text may not.
    static bool blankOrIgnorable(pugi::xml_node node) {
        auto type = node.type();
        return (type == pugi::node_pcdata && isBlankText(node)) || type == pugi::node_comment ||
               type == pugi::node_pi || type == pugi::node_declaration || type == pugi::node_doctype;
    }

    // Each turn of the loop handles one child of the innermost frame. When a frame runs out of
    // children, its container is made and handed to the frame below, or returned if it was the
    // outermost.
    id build(pugi::xml_node top) {
        id result;
        // When the top element is a scalar, `result` holds it, nothing is pushed, and the loop is
        // skipped.
        if (!start(top, 1, result)) return nullptr;
        while (!stack_.empty()) {
            Frame& frame = stack_.back();
            pugi::xml_node child = frame.next;
            if (!child) {
                if (frame.key) return fail("a key without a value");
                id done = frame.dictionary ? id(NSDictionary::make(std::move(frame.entries)))
                                           : id(NSArray::make(std::move(frame.items)));
                // Popping comes first, so that `deliver` hands the finished container to the
                // parent frame.
                stack_.pop_back();
                if (stack_.empty()) return done;
                deliver(std::move(done));
                continue;
            }
            // `next` is advanced before `start`, which may push onto `stack_` and reallocate it,
            // leaving `frame` dangling.
            frame.next = child.next_sibling();
            if (child.type() != pugi::node_element) {
                if (!blankOrIgnorable(child)) return fail("text between elements");
                continue;
            }
            // Children of a dictionary alternate: a <key>, then its value.
            if (frame.dictionary && !frame.key) {
                if (std::string_view(child.name()) != "key") return fail("a dictionary value without a key");
                std::string key;
                if (!text(child, key)) return nullptr;
                frame.key = std::move(key);
                continue;
            }
            id value;
            // A child is one level below its frame: the top dict is level 1 with one frame on the
            // stack, so its children are level 2.
            if (!start(child, stack_.size() + 1, value)) return nullptr;
            if (value) deliver(std::move(value)); // else a container was pushed
        }
        return result;
    }

    void deliver(id value) {
        // In a dictionary the value goes under the pending key, which is then cleared, so the next
        // element must be a <key>.
        Frame& frame = stack_.back();
        if (frame.dictionary) {
            frame.entries.insert_or_assign(std::move(*frame.key), std::move(value));
            frame.key.reset();
        } else {
            frame.items.push_back(std::move(value));
        }
    }

    // A scalar comes back in `value`; a container is pushed, to be read child by child.
    bool start(pugi::xml_node element, std::size_t level, id& value) {
        // Checked before pushing as well as for scalars, so a chain of nested arrays stops at
        // maxDepth frames.
        if (level > maxDepth) return fail("nested deeper than " + std::to_string(maxDepth) + " levels");
        std::string_view name = element.name();
        if (name == "dict" || name == "array") {
            // An empty <dict/> has no first child, so its frame pops on the next turn as an empty
            // container.
            stack_.push_back(Frame{element.first_child(), name == "dict", {}, {}, std::nullopt});
            return true;
        }
        std::string content;
        if (!text(element, content)) return false;
        if (name == "string") {
            // String content is kept untrimmed.
            value = NSString::make(std::move(content));
        } else if (name == "true" || name == "false") {
            // <true/> and <false/> may hold only blanks.
            if (!trim(content).empty()) return fail("text inside <" + std::string(name) + ">");
            value = NSNumber::numberWithBool(name == "true");
        } else if (name == "integer") {
            value = integer(trim(content));
        } else if (name == "real") {
            value = real(trim(content));
        } else if (name == "date") {
            value = date(trim(content));
        } else if (name == "data") {
            // Not trimmed: the base64 reader skips blanks itself, inside the text as well as at
            // its ends.
            value = data(content);
        } else {
            return fail("unknown element <" + std::string(name) + ">");
        }
        return value != nullptr;
    }

    // The element's text; false if it holds elements or text that is not Unicode.
    bool text(pugi::xml_node element, std::string& out) {
        // Text and CDATA pieces are joined in order; comments and processing instructions inside
        // the element are passed over.
        for (auto node : element.children()) {
            if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
                out += node.value();
            else if (node.type() == pugi::node_element)
                return fail("an element inside <" + std::string(element.name()) + ">");
        }
        if (!isStorableText(out)) return fail("text that is not valid UTF-8");
        return true;
    }

    id integer(std::string_view text) {
        // The sign is read before it is stripped; a leading "+" is accepted too.
        bool negative = !text.empty() && text.front() == '-';
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
        int base = 10;
        // The 0x prefix is taken only when more follows, so "0x" alone stays as it is and fails in
        // readNumber.
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
            text.remove_prefix(2), base = 16;
        std::uint64_t magnitude = 0;
        // The magnitude is read as uint64, so any value up to 2^64 - 1 without a minus sign is
        // kept as unsigned.
        if (!readNumber(text, magnitude, base)) return fail("bad integer");
        constexpr auto int64Max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        if (!negative) return NSNumber::numberWithUnsignedLongLong(magnitude);
        // A negative value may reach -2^63, whose magnitude is one more than int64 max.
        if (magnitude > int64Max + 1) return fail("integer out of range");
        // Subtracting from zero in unsigned arithmetic gives the two's-complement pattern: a
        // magnitude of 2^63 becomes the smallest int64, and "-0" becomes 0.
        return NSNumber::numberWithLongLong(static_cast<std::int64_t>(std::uint64_t{0} - magnitude));
    }

    id real(std::string_view text) {
        std::string lower;
        // ASCII-only lowercasing that does not depend on the locale, used just to match the
        // special words.
        for (char c : text)
            lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        constexpr double infinity = std::numeric_limits<double>::infinity();
        if (lower == "nan") return NSNumber::numberWithDouble(std::numeric_limits<double>::quiet_NaN());
        if (lower == "inf" || lower == "+inf" || lower == "infinity" || lower == "+infinity")
            return NSNumber::numberWithDouble(infinity);
        if (lower == "-inf" || lower == "-infinity") return NSNumber::numberWithDouble(-infinity);
        // from_chars refuses a leading "+" but reads a leading "-".
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        double number = 0;
        if (!readNumber(text, number)) return fail("bad real");
        return NSNumber::numberWithDouble(number);
    }

    // YYYY-MM-DDTHH:MM:SSZ, in UTC.
    id date(std::string_view text) {
        // The search starts at 1 so that the minus sign of a negative year is not taken for the
        // separator.
        std::size_t dash = text.find('-', 1);
        std::int64_t year = 0;
        unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
        // The year needs at least four characters before the dash: "-0001" puts the dash at 5.
        if (dash == std::string_view::npos || dash < 4 || !readNumber(text.substr(0, dash), year))
            return fail("bad date");
        // `rest` starts at the dash, "-MM-DDTHH:MM:SSZ", exactly 16 characters.
        std::string_view rest = text.substr(dash);
        auto field = [&](std::size_t at, char before, unsigned& out) {
            // Checks the separator at `at` and reads the two digits after it; the size test comes
            // before any indexing.
            return rest.size() > at + 2 && rest[at] == before && readNumber(rest.substr(at + 1, 2), out);
        };
        if (rest.size() != 16 || !field(0, '-', month) || !field(3, '-', day) || !field(6, 'T', hour) ||
            !field(9, ':', minute) || !field(12, ':', second) || rest[15] != 'Z')
            return fail("bad date");
        if (year < -maxYear || year > maxYear || month < 1 || month > 12 || day < 1 || day > 31 ||
            hour > 23 || minute > 59 || second > 59)
            return fail("bad date");
        std::int64_t days = daysFromCivil(year, month, day);
        std::int64_t checkYear = 0;
        unsigned checkMonth = 0, checkDay = 0;
        civilFromDays(days, checkYear, checkMonth, checkDay);
        // A day above the month's length moves into the next month, so the round trip differs:
        // 2023-02-30 comes back as March 2.
        if (checkMonth != month || checkDay != day) return fail("bad date"); // the 30th of February
        double seconds = static_cast<double>(days * secondsPerDay + std::int64_t{hour} * 3600 +
                                             std::int64_t{minute} * 60 + second);
        // NSDate counts from its reference date rather than from 1970, so that offset is
        // subtracted.
        return NSDate::dateWithTimeIntervalSinceReferenceDate(seconds -
                                                              NSDate::secondsFrom1970ToReferenceDate);
    }

    // Collects 6 bits per base64 character and emits a byte whenever 8 are held. Blanks are
    // skipped anywhere; after any "=", a further alphabet character is refused.
    id data(std::string_view text) {
        std::string bytes;
        std::uint32_t bits = 0;
        int held = 0;
        bool padded = false;
        for (char c : text) {
            if (isBlank(c)) continue;
            if (c == '=') {
                padded = true;
                continue;
            }
            auto value = base64Alphabet.find(c);
            if (padded || value == std::string_view::npos) return fail("bad base64 in <data>");
            // Bits shifted out of the top are never needed, since each byte takes only the 8 just
            // below the `held` leftovers.
            bits = (bits << 6) | static_cast<std::uint32_t>(value);
            held += 6;
            // Two characters give 12 bits: one byte is emitted and 4 bits are left held.
            if (held >= 8) {
                held -= 8;
                bytes.push_back(static_cast<char>((bits >> held) & 0xFF));
            }
        }
        // One, two or three characters after the last full group leave 6, 4 or 2 bits, so 6 means
        // a lone character.
        if (held >= 6) return fail("bad base64 in <data>"); // one character alone cannot make a byte
        return NSData::dataWithBytes(bytes);
    }

    std::string& error_;
    // Open containers, innermost last; it takes the place of recursion.
    std::vector<Frame> stack_;
};

// ---- writing ----

void appendEscaped(std::string& out, std::string_view text) {
    // Text goes only into element content, so quotes need no escaping.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            // Line ends would come back as "\n", other controls not at all: write them as references.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t')
                out += "&#" + std::to_string(static_cast<int>(c)) + ";";
            else
                out.push_back(c);
        }
    }
}

void appendBase64(std::string& out, std::string_view bytes) {
    std::size_t i = 0;
    // Each full group of 3 bytes becomes 4 characters.
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]) << 16) |
                              static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1]) << 8) |
                              static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            out.push_back(base64Alphabet[(group >> shift) & 0x3F]);
    }
    // One leftover byte gives 2 characters and "==", two give 3 characters and "=": the single
    // byte 'M' (0x4D) writes "TQ==".
    std::size_t left = bytes.size() - i;
    if (left == 0) return;
    std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]) << 16);
    if (left == 2) group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1]) << 8);
    out.push_back(base64Alphabet[(group >> 18) & 0x3F]);
    out.push_back(base64Alphabet[(group >> 12) & 0x3F]);
    out.push_back(left == 2 ? base64Alphabet[(group >> 6) & 0x3F] : '=');
    out.push_back('=');
}

// The words written for NaN and the infinities are among those `real` accepts when reading.
std::string realText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "+infinity" : "-infinity";
    char buffer[64];
    auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value).ptr; // shortest text that reads back exactly
    return std::string(buffer, end);
}

bool dateText(double sinceReferenceDate, std::string& out) {
    // Floor drops any fraction toward the earlier second, so -0.5 seconds after 1970 is written as
    // the second before.
    double seconds = std::floor(sinceReferenceDate + NSDate::secondsFrom1970ToReferenceDate);
    // The negated comparison also catches NaN. 1e15 seconds is about 31 million years, inside the
    // reader's maxYear.
    if (!(std::fabs(seconds) < 1e15)) return false; // millions of years: no calendar date to write
    auto whole = static_cast<std::int64_t>(seconds);
    // C++ division truncates toward zero, so a negative time gives a negative remainder, which is
    // moved into the day before: -1 becomes day -1, rest 86399, written as 1969-12-31T23:59:59Z.
    std::int64_t days = whole / secondsPerDay, rest = whole % secondsPerDay;
    if (rest < 0) rest += secondsPerDay, --days;
    std::int64_t year = 0;
    unsigned month = 0, day = 0;
    civilFromDays(days, year, month, day);
    char buffer[64];
    // %04lld pads to four digits only; a year above 9999 prints all its digits, and year -1 prints
    // as "-001", which `date` reads back.
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ",
                  static_cast<long long>(year), month, day, static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    out += buffer;
    return true;
}

// One line for a scalar, with its indentation; false when it cannot be written.
bool appendScalar(std::string& out, const Object& object) {
    switch (object.kind) {
    case Object::Kind::string:
        out += "<string>";
        appendEscaped(out, object.bytes);
        out += "</string>";
        return true;
    case Object::Kind::integer:
        // An unsigned value is kept in the signed field and reinterpreted here, so 2^64 - 1 prints
        // as 18446744073709551615 rather than -1.
        out += "<integer>" +
               (object.isUnsigned ? std::to_string(static_cast<std::uint64_t>(object.integer))
                                  : std::to_string(object.integer)) +
               "</integer>";
        return true;
    case Object::Kind::real:
        out += "<real>" + realText(object.real) + "</real>";
        return true;
    case Object::Kind::boolean:
        out += object.flag ? "<true/>" : "<false/>";
        return true;
    case Object::Kind::date:
        out += "<date>";
        if (!dateText(object.real, out)) return false;
        out += "</date>";
        return true;
    case Object::Kind::data:
        out += "<data>";
        appendBase64(out, object.bytes);
        out += "</data>";
        return true;
    // Dictionaries and arrays are handled by `emit` before this is called.
    default:
        return false;
    }
}

} // namespace

// A fresh Reader for each call, so no stack or error state carries over between documents.
id readXML(std::string_view bytes, std::string& error) {
    return Reader(error).run(bytes);
}

// `objects` is a flattened graph: objects[0] is the root, and a container lists its children by
// index. Its size as a tree is checked against maxXMLBytes before any output is made.
std::optional<std::string> writeXML(const std::vector<Object>& objects, std::string& error) {
    if (objects[0].treeBytes > maxXMLBytes) {
        error = "too large to write as XML";
        return std::nullopt;
    }
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n";
    // An open container: its index in `objects` and the position of its next child.
    struct Frame {
        std::size_t index, next;
    };
    std::vector<Frame> stack;
    // Writes the object on its own line; a container with children is opened and pushed.
    auto emit = [&](std::size_t index) {
        const Object& object = objects[index];
        // One tab for each open container.
        out.append(stack.size(), '\t');
        bool dictionary = object.kind == Object::Kind::dictionary;
        if (dictionary || object.kind == Object::Kind::array) {
            const char* name = dictionary ? "dict" : "array";
            // An empty container is written self-closing and not pushed.
            if (object.children.empty()) {
                out += "<" + std::string(name) + "/>\n";
            } else {
                out += "<" + std::string(name) + ">\n";
                stack.push_back(Frame{index, 0});
            }
            return true;
        }
        if (!appendScalar(out, object)) return false;
        out += "\n";
        return true;
    };
    if (!emit(0)) {
        error = "a date too far from now to write as XML";
        return std::nullopt;
    }
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const Object& object = objects[frame.index];
        bool dictionary = object.kind == Object::Kind::dictionary;
        // A dictionary's children hold all its keys and then all its values: with children {k0,
        // k1, v0, v1}, count is 2, and entry 1 pairs children[1] with children[3].
        std::size_t count = dictionary ? object.children.size() / 2 : object.children.size();
        if (frame.next == count) {
            // Popped before indenting, so the closing tag lines up with its opening one.
            stack.pop_back();
            out.append(stack.size(), '\t');
            out += dictionary ? "</dict>\n" : "</array>\n";
            continue;
        }
        // Advanced before `emit`, which may push and leave `frame` dangling.
        std::size_t i = frame.next++;
        if (dictionary) {
            out.append(stack.size(), '\t');
            out += "<key>";
            // The key is written from the key object's bytes.
            appendEscaped(out, objects[object.children[i]].bytes);
            out += "</key>\n";
        }
        if (!emit(object.children[dictionary ? count + i : i])) {
            error = "a date too far from now to write as XML";
            return std::nullopt;
        }
    }
    out += "</plist>\n";
    return out;
}

} // namespace PropertyList::codec
