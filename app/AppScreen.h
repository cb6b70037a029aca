#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Quillbarrow {

// Which screen the root view shows. Lives only in memory; never stored.
enum class AppScreen : std::uint8_t {
    menu,
    installation,
    trouble,
};

} // namespace Quillbarrow

// Hashed by the case's index alone.
template <> struct std::hash<Quillbarrow::AppScreen> {
    std::size_t operator()(Quillbarrow::AppScreen screen) const noexcept {
        return std::hash<std::size_t>{}(static_cast<std::size_t>(screen));
    }
};
