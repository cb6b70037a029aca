/*
 * Builds frames: a 32-bit length copied in host byte order, then the body.
 */
#include "Framing.h"

#include <cstring>

std::string lengthPrefix(std::uint32_t length) {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &length, 4);
    return bytes;
}

std::string frame(std::string_view body) {
    return lengthPrefix(static_cast<std::uint32_t>(body.size())) + std::string(body);
}
