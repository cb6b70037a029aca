/*
 * Reads a stored object as a Boolean or 64-bit integer setting. When the stored number has the
 * wrong kind or value these return none, and AppStorage then uses its default.
 */
#include "AppStorage.h"

#include <Foundation/NSNumber.h>

#include <cmath>

namespace SwiftUI {

std::optional<bool> storedBool(const id& object) {
    auto number = objc_cast<NSNumber>(object);
    if (!number) return std::nullopt;
    switch (number->kind()) {
    case NSNumber::Kind::boolean:
        return number->boolValue();
    case NSNumber::Kind::integer:
        // A stored 0 or 1 reads as a Boolean, as on the platform.
        if (number->longLongValue() == 0 || number->longLongValue() == 1) return number->longLongValue() == 1;
        return std::nullopt;
    case NSNumber::Kind::real:
        // A real number never reads as a Boolean, not even 1.0.
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::int64_t> storedInteger(const id& object) {
    auto number = objc_cast<NSNumber>(object);
    if (!number) return std::nullopt;
    if (number->kind() == NSNumber::Kind::real) {
        double d = number->doubleValue();
        // The bound sits just under 2^63 (about 9.223e18), so the cast cannot overflow. 3.0 gives
        // 3, while 3.5, NaN and infinity give none.
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) >= 9.2e18) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    return number->longLongValue();
}

} // namespace SwiftUI
