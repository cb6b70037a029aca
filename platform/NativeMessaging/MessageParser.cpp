#include "Foundation/NSArray.h"
#include "Foundation/NSDictionary.h"
#include "Foundation/NSNull.h"
#include "Foundation/NSNumber.h"
#include "Foundation/NSString.h"
#include "JSON.h"
#include "ValueArena.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// The fast road: simdjson validates the text and lays it out flat, and the
// values are made from that in one arena. Whatever simdjson refuses goes to
// the hand-written parser, which says why, or takes what simdjson does not:
// unpaired UTF-16 halves, integers beyond 64 bits.
namespace nativemessaging {
namespace {

static_assert(kReadPadding >= simdjson::SIMDJSON_PADDING);

using simdjson::dom::element_type;

// Strings up to this long live inside a std::string; longer ones have a copy
// of their own once made, which the arena has to free.
constexpr std::size_t kShortString = 15;

// After a larger message the parser gives its buffers back and starts small again.
constexpr std::size_t kParserKeep = 16u << 20;
constexpr std::size_t kParserStart = std::size_t{64} * 1024;

// Booleans and null are immutable, so every message shares them.
NSObject* const yes = [] {
    static const id object = NSNumber::numberWithBool(true);
    return object.get();
}();
NSObject* const no = [] {
    static const id object = NSNumber::numberWithBool(false);
    return object.get();
}();

struct KeyedValue {
    std::string_view key;
    NSObject* value;
};

// Key order, keeping the text's order among equal keys. Most objects of a
// message have a handful of keys, which an insertion sort puts in order
// without the buffer std::stable_sort allocates.
void sortByKey(std::vector<KeyedValue>::iterator first, std::vector<KeyedValue>::iterator last) {
    auto before = [](const KeyedValue& a, const KeyedValue& b) { return a.key < b.key; };
    if (last - first < 2) return;
    if (last - first > 16) {
        std::stable_sort(first, last, before);
        return;
    }
    for (auto it = first + 1; it < last; ++it)
        for (auto at = it; at != first && before(at[0], at[-1]); --at)
            std::iter_swap(at, at - 1);
}

class Builder {
  public:
    explicit Builder(ValueArena& arena, std::vector<id>& items, std::vector<KeyedValue>& entries)
        : arena_(arena), items_(items), entries_(entries) {}

    NSObject* build(simdjson::dom::element e);

  private:
    NSObject* array(simdjson::dom::array a);
    NSObject* object(simdjson::dom::object o);
    NSObject* string(std::string_view text);
    std::string_view copy(std::string_view text);

    ValueArena& arena_;
    std::vector<id>& items_;           // elements of the arrays being built, innermost last
    std::vector<KeyedValue>& entries_; // the same for objects
};

NSObject* Builder::build(simdjson::dom::element e) {
    switch (e.type()) {
    case element_type::ARRAY: {
        simdjson::dom::array a;
        if (e.get(a) == simdjson::SUCCESS) return array(a);
        break;
    }
    case element_type::OBJECT: {
        simdjson::dom::object o;
        if (e.get(o) == simdjson::SUCCESS) return object(o);
        break;
    }
    case element_type::STRING:
        return string(e.get_string().value_unsafe());
    case element_type::INT64: {
        std::int64_t v = e.get_int64().value_unsafe();
        return arena_.make<NSNumber>(NSNumber::Kind::integer, v, static_cast<double>(v));
    }
    case element_type::UINT64: // above INT64_MAX: a real, as for any integer that does not fit
        return arena_.make<NSNumber>(NSNumber::Kind::real, 0,
                                     static_cast<double>(e.get_uint64().value_unsafe()));
    case element_type::DOUBLE:
        return arena_.make<NSNumber>(NSNumber::Kind::real, 0, e.get_double().value_unsafe());
    case element_type::BOOL:
        return e.get_bool().value_unsafe() ? yes : no;
    case element_type::NULL_VALUE:
        break;
    }
    return NSNull::null().get();
}

std::string_view Builder::copy(std::string_view text) {
    if (text.empty()) return {};
    auto* bytes = static_cast<char*>(arena_.allocate(text.size(), 1));
    std::memcpy(bytes, text.data(), text.size());
    return {bytes, text.size()};
}

NSObject* Builder::string(std::string_view text) {
    auto* s = arena_.make<NSString>(NSString::Borrowed{}, copy(text));
    if (text.size() > kShortString) arena_.finalize(s);
    return s;
}

NSObject* Builder::array(simdjson::dom::array a) {
    const std::size_t mark = items_.size();
    for (simdjson::dom::element child : a)
        items_.push_back(unowned(build(child)));
    const std::size_t n = items_.size() - mark;
    auto* elements = static_cast<id*>(arena_.allocate(n * sizeof(id), alignof(id)));
    std::uninitialized_move(items_.begin() + static_cast<std::ptrdiff_t>(mark), items_.end(), elements);
    items_.resize(mark);
    return arena_.make<NSArray>(NSArray::Borrowed{}, std::span<const id>(elements, n));
}

NSObject* Builder::object(simdjson::dom::object o) {
    const std::size_t mark = entries_.size();
    for (auto field : o)
        entries_.push_back({field.key, build(field.value)});
    auto first = entries_.begin() + static_cast<std::ptrdiff_t>(mark), last = entries_.end();
    // Key order, and of a key given twice only the last value.
    sortByKey(first, last);
    auto lastOfItsKey = [last](auto it) { return it + 1 == last || it[1].key != it->key; };
    std::size_t n = 0;
    for (auto it = first; it != last; ++it)
        n += lastOfItsKey(it) ? 1u : 0u;
    auto* sorted = static_cast<NSDictionary::Entry*>(
        arena_.allocate(n * sizeof(NSDictionary::Entry), alignof(NSDictionary::Entry)));
    NSDictionary::Entry* out = sorted;
    for (auto it = first; it != last; ++it) {
        if (!lastOfItsKey(it)) continue;
        auto* entry = new (out++) NSDictionary::Entry{std::string(it->key), unowned(it->value)};
        if (it->key.size() > kShortString) arena_.finalize(entry);
    }
    entries_.resize(mark);
    return arena_.make<NSDictionary>(NSDictionary::Borrowed{},
                                     std::span<const NSDictionary::Entry>(sorted, n));
}

// simdjson counts the document itself as a level. A parser that could not get
// its buffers here tries again on its next parse, which fails if it can't.
void startSmall(simdjson::dom::parser& parser) {
    [[maybe_unused]] simdjson::error_code error = parser.allocate(kParserStart, kMaxNestingDepth + 1);
}

simdjson::dom::parser& sharedParser() {
    thread_local simdjson::dom::parser parser = [] {
        simdjson::dom::parser p;
        startSmall(p);
        return p;
    }();
    return parser;
}

} // namespace

ParseResult parseMessage(std::string_view text, const std::shared_ptr<ValueArena>& arena, bool padded) {
    std::string_view json = text;
    if (json.size() >= 3 && std::memcmp(json.data(), "\xEF\xBB\xBF", 3) == 0) json.remove_prefix(3);
    simdjson::dom::parser& parser = sharedParser();
    simdjson::dom::element root;
    if (parser.parse(json.data(), json.size(), !padded).get(root) != simdjson::SUCCESS)
        return parseMessageExactly(text);
    // Kept from message to message, so a message allocates only its values.
    thread_local std::vector<id> items;
    thread_local std::vector<KeyedValue> entries;
    NSObject* value = Builder(*arena, items, entries).build(root);
    if (parser.capacity() > kParserKeep) {
        startSmall(parser);
        std::vector<id>().swap(items);
    }
    return {id(arena, value), std::nullopt};
}

ParseResult parseMessage(std::string_view text) {
    return parseMessage(text, std::make_shared<ValueArena>(), false);
}

} // namespace nativemessaging
