/*
 * Pairs a horizontal and a vertical alignment into one value. The named constants set one axis and
 * leave the other centred, and equality compares both axes.
 */
#pragma once
#include <string>

namespace SwiftUI {

enum class HorizontalAlignment { leading, center, trailing };
enum class VerticalAlignment { top, center, bottom };

struct Alignment {
    HorizontalAlignment horizontal = HorizontalAlignment::center;
    VerticalAlignment vertical = VerticalAlignment::center;

    static const Alignment center;
    static const Alignment leading;
    static const Alignment trailing;
    static const Alignment top;
    static const Alignment bottom;
    bool operator==(const Alignment&) const = default;
};

// The member defaults make center centred on both axes.
inline constexpr Alignment Alignment::center{};
inline constexpr Alignment Alignment::leading{HorizontalAlignment::leading, VerticalAlignment::center};
inline constexpr Alignment Alignment::trailing{HorizontalAlignment::trailing, VerticalAlignment::center};
inline constexpr Alignment Alignment::top{HorizontalAlignment::center, VerticalAlignment::top};
inline constexpr Alignment Alignment::bottom{HorizontalAlignment::center, VerticalAlignment::bottom};

std::string toString(HorizontalAlignment alignment);
std::string toString(VerticalAlignment alignment);
std::string toString(Alignment alignment);

} // namespace SwiftUI
