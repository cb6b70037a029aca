#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Quillbarrow {

// The troubleshooting topics, one help page each. Lives only in view values.
enum class TroubleCase : std::uint8_t {
    grey,
    quillbarrow,
    feature,
    other,
};

} // namespace Quillbarrow

template <> struct std::hash<Quillbarrow::TroubleCase> {
    std::size_t operator()(Quillbarrow::TroubleCase troubleCase) const noexcept {
        return std::hash<std::size_t>{}(static_cast<std::size_t>(troubleCase));
    }
};
