#pragma once
#include <cstdint>

namespace Quillbarrow {

// The troubleshooting topics, one help page each. Lives only in view values.
enum class TroubleCase : std::uint8_t {
    grey,
    quillbarrow,
    feature,
    other,
};

} // namespace Quillbarrow
