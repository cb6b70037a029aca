#include "Symbols.h"

#include <array>
#include <utility>

namespace Layout {
namespace {
struct Box {
    std::string_view name;
    double width, height; // shares of the point size
};
constexpr std::array<Box, 7> boxes{{
    {"chevron.down", 0.95, 0.55},
    {"chevron.right", 0.55, 0.95},
    {"chevron.left", 0.55, 0.95},
    {"star.fill", 1.10, 1.05},
    {"message.fill", 1.10, 1.05},
    {"gear", 1.10, 1.10},
    {"exclamationmark.octagon", 1.10, 1.10},
}};
} // namespace

Size symbolSize(std::string_view name, const SwiftUI::Font& font) {
    double size = font.pointSize();
    for (auto& box : boxes)
        if (box.name == name) return {box.width * size, box.height * size};
    return {size, size}; // a symbol we do not draw still takes a square
}

} // namespace Layout
