/*
 * Turns an object value into JSON text in two steps. toJSON walks the value recursively into an
 * nlohmann::json tree, choosing the JSON kind by the value's class, and encodeJSON then dumps that
 * tree. The depth passed down bounds the recursion by kMaxNestingDepth containers, and the first
 * refused value stops the walk with its reason in error.
 */
#include "Foundation/NSArray.h"
#include "Foundation/NSDictionary.h"
#include "Foundation/NSNull.h"
#include "Foundation/NSNumber.h"
#include "Foundation/NSString.h"
#include "JSON.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace nativemessaging {
namespace {

using json = nlohmann::json;

bool toJSON(const id& value, std::size_t depth, json& out, std::string& error);

bool containerToJSON(const id& value, std::size_t depth, json& out, std::string& error) {
    // The outermost container has depth 0, so 512 nested levels pass and the 513th is the first
    // refused.
    if (depth >= kMaxNestingDepth) {
        error = "values nested deeper than " + std::to_string(kMaxNestingDepth) + " levels";
        return false;
    }
    if (auto array = objc_cast<NSArray>(value)) {
        out = json::array();
        for (const id& element : array->objects()) {
            json converted;
            if (!toJSON(element, depth + 1, converted, error)) return false;
            out.push_back(std::move(converted));
        }
        return true;
    }
    // toJSON calls this only for arrays and dictionaries, so a value that is not an array is a
    // dictionary here.
    auto dictionary = objc_cast<NSDictionary>(value);
    out = json::object();
    for (const auto& [key, element] : dictionary->entries()) {
        json converted;
        if (!toJSON(element, depth + 1, converted, error)) return false;
        out[key] = std::move(converted);
    }
    return true;
}

bool numberToJSON(const NSNumber& number, json& out, std::string& error) {
    switch (number.kind()) {
    case NSNumber::Kind::boolean:
        out = number.boolValue();
        return true;
    case NSNumber::Kind::integer:
        out = number.longLongValue();
        return true;
    case NSNumber::Kind::real:
        break;
    }
    // nlohmann::json would write NaN and infinities as null, so they are refused rather than
    // changed.
    if (!std::isfinite(number.doubleValue())) {
        error = "a number that is not finite";
        return false;
    }
    out = number.doubleValue();
    return true;
}

bool toJSON(const id& value, std::size_t depth, json& out, std::string& error) {
    if (!value || objc_cast<NSNull>(value)) {
        out = nullptr;
        return true;
    }
    if (auto string = objc_cast<NSString>(value)) {
        out = string->UTF8String();
        return true;
    }
    if (auto number = objc_cast<NSNumber>(value)) return numberToJSON(*number, out, error);
    if (objc_cast<NSArray>(value) || objc_cast<NSDictionary>(value))
        return containerToJSON(value, depth, out, error);
    error = "an object of class " + value->objcClass().name + ", which JSON cannot carry";
    return false;
}

} // namespace

std::optional<std::string> encodeJSON(const id& value, std::string& error) {
    json converted;
    if (!toJSON(value, 0, converted, error)) return std::nullopt;
    try {
        return converted.dump();
    } catch (const json::type_error&) {
        error = "a string that is not valid UTF-8";
        return std::nullopt;
    }
}

} // namespace nativemessaging
