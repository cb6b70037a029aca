#pragma once
// Lays out binary property lists from raw objects, so that tests can make the
// malformed and hostile lists that no writer makes.
#include <cstdint>
#include <string>
#include <vector>

namespace binarylist {

inline void bigEndian(std::string& out, std::uint64_t value, std::size_t size) {
    for (std::size_t i = size; i-- > 0;)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A marker with its length: in its low 4 bits, or 0xF and an integer after it.
inline std::string marker(unsigned kind, std::uint64_t count) {
    std::string out;
    if (count < 15) {
        out.push_back(static_cast<char>((kind << 4) | count));
    } else {
        out.push_back(static_cast<char>((kind << 4) | 0xF));
        out.push_back(static_cast<char>(0x13));
        bigEndian(out, count, 8);
    }
    return out;
}

inline std::string arrayObject(const std::vector<std::uint64_t>& refs, std::size_t refSize) {
    std::string out = marker(0xA, refs.size());
    for (auto ref : refs)
        bigEndian(out, ref, refSize);
    return out;
}

inline std::string dictionaryObject(const std::vector<std::uint64_t>& keys,
                                    const std::vector<std::uint64_t>& values, std::size_t refSize) {
    std::string out = marker(0xD, keys.size());
    for (auto ref : keys)
        bigEndian(out, ref, refSize);
    for (auto ref : values)
        bigEndian(out, ref, refSize);
    return out;
}

inline std::string asciiObject(const std::string& text) {
    return marker(0x5, text.size()) + text;
}

struct List {
    std::vector<std::string> objects;
    std::uint64_t top = 0;
    std::size_t refSize = 4, offsetSize = 8;

    std::string bytes() const {
        std::string out = "bplist00";
        std::vector<std::uint64_t> offsets;
        for (const auto& object : objects) {
            offsets.push_back(out.size());
            out += object;
        }
        std::uint64_t table = out.size();
        for (auto offset : offsets)
            bigEndian(out, offset, offsetSize);
        out.append(6, '\0');
        out.push_back(static_cast<char>(offsetSize));
        out.push_back(static_cast<char>(refSize));
        bigEndian(out, objects.size(), 8);
        bigEndian(out, top, 8);
        bigEndian(out, table, 8);
        return out;
    }
};

// `levels` arrays, each holding the next; the innermost holds `true` (one level more).
inline List nestedArrays(std::size_t levels) {
    List list;
    for (std::size_t i = 0; i < levels; ++i)
        list.objects.push_back(arrayObject({i + 1}, list.refSize));
    list.objects.push_back(std::string(1, '\x09'));
    return list;
}

} // namespace binarylist
