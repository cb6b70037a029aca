/*
 * Builds the text that tests compare object trees by: nil, null, strings quoted without escaping,
 * true or false, integers in decimal, and reals to 17 significant digits with an r suffix. Arrays
 * and dictionaries are written recursively with commas, dictionary entries in the order entries()
 * yields them, and any other class as its name in angle brackets.
 */
#include "ObjectText.h"

#include "Foundation/NSArray.h"
#include "Foundation/NSDictionary.h"
#include "Foundation/NSNull.h"
#include "Foundation/NSNumber.h"
#include "Foundation/NSString.h"

#include <cstdio>

std::string objectText(const id& value) {
    if (!value) return "nil";
    if (objc_cast<NSNull>(value)) return "null";
    if (auto s = objc_cast<NSString>(value)) return "\"" + s->UTF8String() + "\"";
    if (auto n = objc_cast<NSNumber>(value)) {
        switch (n->kind()) {
        case NSNumber::Kind::boolean:
            return n->boolValue() ? "true" : "false";
        case NSNumber::Kind::integer:
            return std::to_string(n->longLongValue());
        case NSNumber::Kind::real:
            break;
        }
        char text[40];
        // 17 digits keep every double distinct, so 9223372036854775808 prints as
        // 9.2233720368547758e+18r.
        std::snprintf(text, sizeof text, "%.17gr", n->doubleValue());
        return text;
    }
    std::string out;
    if (auto a = objc_cast<NSArray>(value)) {
        for (const id& element : a->objects())
            out += (out.empty() ? "" : ",") + objectText(element);
        return "[" + out + "]";
    }
    if (auto d = objc_cast<NSDictionary>(value)) {
        for (const auto& [key, element] : d->entries())
            out += (out.empty() ? "\"" : ",\"") + key + "\":" + objectText(element);
        return "{" + out + "}";
    }
    return "<" + value->objcClass().name + ">";
}
