/*
 * Helpers used by the Foundation tests. TempFolder creates a unique folder when it is constructed
 * and deletes its whole tree when it is destroyed; writeFile, readFile and entries work on raw
 * bytes and on sorted names inside such a folder. describe turns any value, recursively, into text
 * that records both type and exact value, so a single string comparison checks a whole structure.
 * The short constructors at the end build those values for test tables.
 */
#pragma once
// Shared by the Foundation tests: a scratch folder per test and a readable dump of values.
#include "Foundation/NSArray.h"
#include "Foundation/NSData.h"
#include "Foundation/NSDate.h"
#include "Foundation/NSDictionary.h"
#include "Foundation/NSNull.h"
#include "Foundation/NSNumber.h"
#include "Foundation/NSString.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A fresh folder under the system temporary folder, removed with everything in it.
class TempFolder {
  public:
    // mkdtemp replaces the trailing XXXXXX in place, which is why it gets the string's writable
    // buffer; on failure it throws, so no test runs without its folder.
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-foundation-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // Copying is deleted because two copies would both remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

  private:
    std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    // Missing parent folders are created first. The stream is a temporary, closed at the end of
    // this statement, so the bytes are written before the function returns.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Reads bytes unformatted; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Names of the entries in a folder, sorted.
inline std::vector<std::string> entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // directory_iterator yields no fixed order, so the names are sorted to compare them.
    std::sort(names.begin(), names.end());
    return names;
}

// Type and value, so a Boolean that came back as an integer shows: b:true vs i:1.
// Reals and dates are written with every bit (%a), so a value that changed by one bit shows.
inline std::string describe(const id& value) {
    if (!value) return "nil";
    if (auto s = objc_cast<NSString>(value)) return "s:\"" + s->UTF8String() + "\"";
    if (auto n = objc_cast<NSNumber>(value)) {
        // The kind is checked before the numeric value, so a Boolean prints as b:true and never as
        // i:1.
        switch (n->kind()) {
        case NSNumber::Kind::boolean:
            return n->boolValue() ? "b:true" : "b:false";
        case NSNumber::Kind::integer:
            // Unsigned integers print with u: so that UINT64_MAX does not look like i:-1.
            if (n->isUnsigned()) return "u:" + std::to_string(n->unsignedLongLongValue());
            return "i:" + std::to_string(n->longLongValue());
        case NSNumber::Kind::real: {
            char text[40];
            std::snprintf(text, sizeof text, "r:%a", n->doubleValue());
            return text;
        }
        }
    }
    if (auto d = objc_cast<NSDate>(value)) {
        char text[48];
        std::snprintf(text, sizeof text, "date:%a", d->timeIntervalSinceReferenceDate());
        return text;
    }
    if (auto d = objc_cast<NSData>(value)) {
        std::string out = "data:";
        for (char byte : d->bytes()) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
            out += hex;
        }
        return out;
    }
    if (auto a = objc_cast<NSArray>(value)) {
        std::string out = "[";
        for (const auto& item : a->objects())
            out += (out.size() > 1 ? "," : "") + describe(item);
        return out + "]";
    }
    if (auto d = objc_cast<NSDictionary>(value)) {
        std::string out = "{";
        for (const auto& [key, item] : d->entries())
            out += (out.size() > 1 ? "," : "") + key + "=" + describe(item);
        return out + "}";
    }
    if (objc_cast<NSNull>(value)) return "null";
    // Any other type prints as "?".
    return "?";
}

inline id str(std::string s) {
    return NSString::make(std::move(s));
}
inline id num(std::int64_t v) {
    return NSNumber::numberWithLongLong(v);
}
inline id real(double v) {
    return NSNumber::numberWithDouble(v);
}
inline id boolean(bool v) {
    return NSNumber::numberWithBool(v);
}
inline id unsignedNum(std::uint64_t v) {
    return NSNumber::numberWithUnsignedLongLong(v);
}
// Seconds from the reference date; date(0) is written as 2001-01-01T00:00:00Z.
inline id date(double sinceReferenceDate) {
    return NSDate::dateWithTimeIntervalSinceReferenceDate(sinceReferenceDate);
}
inline id blob(std::string_view bytes) {
    return NSData::dataWithBytes(bytes);
}
inline id array(std::vector<id> items) {
    return NSArray::make(std::move(items));
}
inline id dict(NSDictionary::Storage entries) {
    return NSDictionary::make(std::move(entries));
}

} // namespace testsupport
