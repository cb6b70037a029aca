#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// One message as the browser frames it: native-order 32-bit length, then the bytes.
std::string frame(std::string_view body);
// Only a length prefix, for streams that break off or lie about their length.
std::string lengthPrefix(std::uint32_t length);
