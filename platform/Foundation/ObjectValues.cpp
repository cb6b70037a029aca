/*
 * Defines the class objects of the value types, NSNumber's constructors and accessors, NSString's
 * lazy copy, and NSDictionary's storage and lookup. NSNumber keeps an integer and a double side by
 * side and picks one by kind when read; NSDictionary moves a map into a vector it owns, in the
 * map's order, and searches that.
 */
#include "NSArray.h"
#include "NSDictionary.h"
#include "NSNull.h"
#include "NSNumber.h"
#include "NSString.h"

#include <algorithm>

namespace {
// Each value class derives from NSObject and declares NSCopying and NSSecureCoding.
objc::Class valueClass(std::string name, std::vector<std::string> methods) {
    return objc::Class{.name = std::move(name),
                       .superclass = &NSObject::classObject(),
                       .instanceMethods = std::move(methods),
                       .protocols = {"NSCopying", "NSSecureCoding"},
                       .allocInit = {},
                       .allocInitWithCoder = {}};
}
} // namespace

const objc::Class& NSString::classObject() {
    static const objc::Class cls = valueClass("NSString", {"length", "UTF8String", "isEqualToString:"});
    return cls;
}

const objc::Class& NSNumber::classObject() {
    static const objc::Class cls =
        valueClass("NSNumber", {"longLongValue", "doubleValue", "boolValue", "isEqualToNumber:"});
    return cls;
}

std::shared_ptr<NSNumber> NSNumber::numberWithLongLong(std::int64_t v) {
    return std::make_shared<NSNumber>(Kind::integer, v, static_cast<double>(v));
}
std::shared_ptr<NSNumber> NSNumber::numberWithDouble(double v) {
    return std::make_shared<NSNumber>(Kind::real, 0, v);
}
std::shared_ptr<NSNumber> NSNumber::numberWithBool(bool v) {
    return std::make_shared<NSNumber>(Kind::boolean, v ? 1 : 0, v ? 1.0 : 0.0);
}
// E.g. 2^63 is stored as integer_ INT64_MIN with unsigned_ set and real_ about 9.22e18; 5 stays a
// plain integer.
std::shared_ptr<NSNumber> NSNumber::numberWithUnsignedLongLong(std::uint64_t v) {
    auto number =
        std::make_shared<NSNumber>(Kind::integer, static_cast<std::int64_t>(v), static_cast<double>(v));
    number->unsigned_ = v > static_cast<std::uint64_t>(INT64_MAX);
    return number;
}

std::int64_t NSNumber::longLongValue() const {
    if (kind_ != Kind::real) return integer_;
    // Out-of-range reals clamp instead of invoking undefined behaviour.
    if (!(real_ == real_)) return 0;
    // E.g. 1e19 clamps to INT64_MAX and -1e19 to INT64_MIN; in-range values truncate toward zero,
    // 3.9 giving 3.
    if (real_ >= 9.2233720368547758e18) return INT64_MAX;
    if (real_ <= -9.2233720368547758e18) return INT64_MIN;
    return static_cast<std::int64_t>(real_);
}
double NSNumber::doubleValue() const {
    // An unsigned number's integer_ reads negative, so its double comes from real_.
    if (unsigned_) return real_;
    return kind_ == Kind::real ? real_ : static_cast<double>(integer_);
}
bool NSNumber::boolValue() const {
    // A Boolean reads its stored 0 or 1; a real is true when non-zero.
    return kind_ == Kind::real ? real_ != 0.0 : integer_ != 0;
}

const objc::Class& NSArray::classObject() {
    static const objc::Class cls = valueClass("NSArray", {"count", "objectAtIndex:", "firstObject"});
    return cls;
}

const objc::Class& NSDictionary::classObject() {
    static const objc::Class cls = valueClass("NSDictionary", {"count", "objectForKey:", "allKeys"});
    return cls;
}

const std::string& NSString::UTF8String() const {
    // call_once makes the copy once even with concurrent callers; an owning string returns value_
    // at once.
    if (borrowed_) std::call_once(copied_, [this] { value_.assign(bytes_); });
    return value_;
}

NSDictionary::NSDictionary(Storage entries) {
    // Keys are copied and values moved out of the map; entries_ then views owned_ in the map's
    // order.
    owned_.reserve(entries.size());
    for (auto& entry : entries)
        owned_.push_back({entry.first, std::move(entry.second)});
    entries_ = Entries(owned_);
}

NSDictionary::Entries::operator Storage() const {
    Storage storage;
    for (const Entry& entry : entries_)
        storage.emplace_hint(storage.end(), entry.first, entry.second);
    return storage;
}

id NSDictionary::objectForKey(std::string_view key) const {
    const Entry* begin = entries_.begin();
    const Entry* end = entries_.end();
    // Messages' dictionaries are mostly a handful of entries: those are scanned.
    if (entries_.size() <= 8) {
        for (const Entry* e = begin; e != end; ++e)
            if (e->first == key) return e->second;
        return nullptr;
    }
    // E.g. 20 entries are searched by lower_bound, which needs entries_ sorted by key.
    const Entry* found =
        std::lower_bound(begin, end, key, [](const Entry& e, std::string_view k) { return e.first < k; });
    return found != end && found->first == key ? found->second : nullptr;
}

const objc::Class& NSNull::classObject() {
    static const objc::Class cls = valueClass("NSNull", {});
    return cls;
}

std::shared_ptr<NSNull> NSNull::null() {
    // Made on the first call; every caller shares this one instance.
    static const std::shared_ptr<NSNull> instance = std::make_shared<NSNull>();
    return instance;
}
