#pragma once
// The two stored forms behind PropertyList.h. Internal to Foundation.
#include "PropertyList.h"

#include <cstdint>
#include <vector>

namespace PropertyList::codec {

// A value laid out as the binary form stores it: a table of objects, the top
// one first, each value once however often it is referenced (equal texts too).
struct Object {
    enum class Kind { string, integer, real, boolean, date, data, array, dictionary };
    Kind kind = Kind::string;
    std::string_view bytes;            // string: UTF-8 text; data: the bytes (both owned by the value)
    std::int64_t integer = 0;          // integer: the 64 bits
    bool isUnsigned = false;           // integer: above INT64_MAX
    double real = 0;                   // real; date: seconds from the reference date
    bool flag = false;                 // boolean
    std::vector<std::size_t> children; // array: items; dictionary: all keys, then their values
    // About the bytes it takes written out as a tree (XML writes shared objects at every
    // place), capped at SIZE_MAX: known before writing, so a huge tree is refused at once.
    std::size_t treeBytes = 0;
};

// Checks the value and lays it out; false with a reason when a property list cannot hold it.
bool flatten(const id& value, std::vector<Object>& objects, std::string& error);

id readBinary(std::string_view bytes, std::string& error);
std::string writeBinary(const std::vector<Object>& objects);

id readXML(std::string_view bytes, std::string& error);
std::optional<std::string> writeXML(const std::vector<Object>& objects, std::string& error);

// What the readers' failing steps return, whether the step gives a value or a verdict.
struct Refusal {
    operator bool() const { return false; }
    template <class T> operator std::shared_ptr<T>() const { return nullptr; }
};

// UTF-8 without NUL, which both forms can hold (binary lists store UTF-16, XML cannot hold NUL).
bool isStorableText(std::string_view text);

} // namespace PropertyList::codec
