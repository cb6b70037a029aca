#pragma once
// What the crash test's writer stores in round `n`, and the check that a store
// read back holds a state the writer can leave between two writes.
#include "Foundation/NSUserDefaults.h"
#include "TestSupport.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace writerpayload {

// Sizes vary so that writes take different times and the file grows and shrinks.
inline std::size_t itemCount(std::int64_t n) {
    return 200 + static_cast<std::size_t>(n % 800);
}
inline std::string item(std::int64_t n) {
    return "item-" + std::to_string(n) + "-" + std::string(40, 'x');
}

inline id payload(std::int64_t n) {
    return NSArray::make(std::vector<id>(itemCount(n), NSString::make(item(n))));
}

// One round writes "count", then "even", then "payload", each a separate write.
inline void writeRound(NSUserDefaults& defaults, std::int64_t n) {
    defaults.setInteger(n, "count");
    defaults.setBool(n % 2 == 0, "even");
    defaults.setObject(payload(n), "payload");
}

// Empty when the store holds a state some moment of the writer leaves; else what is wrong.
inline std::string checkState(const NSUserDefaults& defaults, std::int64_t& count) {
    auto countValue = objc_cast<NSNumber>(defaults.objectForKey("count"));
    auto even = objc_cast<NSNumber>(defaults.objectForKey("even"));
    auto items = objc_cast<NSArray>(defaults.objectForKey("payload"));
    if (!countValue || countValue->kind() != NSNumber::Kind::integer)
        return "count missing or not an integer";
    if (!even || even->kind() != NSNumber::Kind::boolean) return "even missing or not a Boolean";
    if (!items || items->count() == 0) return "payload missing";
    count = countValue->longLongValue();
    std::string first = testsupport::describe(items->objectAtIndex(0));
    for (const auto& each : items->objects())
        if (testsupport::describe(each) != first) return "payload mixes rounds";
    // A kill may cut a round short, and the next writer starts the round after it,
    // so the payload may be from any round up to `count`, but always whole.
    long long round = -1;
    if (std::sscanf(first.c_str(), "s:\"item-%lld-", &round) != 1 || round < 0 || round > count)
        return "count " + std::to_string(count) + " with payload " + first;
    if (items->count() != itemCount(round)) return "payload of round " + std::to_string(round) + " cut short";
    if (round == count && even->boolValue() != (count % 2 == 0)) return "even written out of order";
    return "";
}

} // namespace writerpayload
