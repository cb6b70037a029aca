#pragma once
#include <cstdint>

namespace Quillbarrow {

// Which screen the root view shows. Lives only in memory; never stored.
// Hashed, as every enumeration is, by its index alone.
enum class AppScreen : std::uint8_t {
    menu,
    installation,
    trouble,
};

} // namespace Quillbarrow
