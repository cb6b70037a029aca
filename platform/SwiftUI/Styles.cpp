/*
 * Turns alignment and edge-set values into the short names used by the dumps, defines the named
 * colour constants and the opacity variant of a colour, and gives each font style its point size,
 * line height and name from one table. The font accessors index that table by the style's
 * underlying enum value, so the table's rows and the enum's order go together.
 */
#include "Alignment.h"
#include "Color.h"
#include "Edge.h"
#include "Font.h"

#include <array>
#include <cstdio>

namespace SwiftUI {

std::string toString(HorizontalAlignment a) {
    switch (a) {
    case HorizontalAlignment::leading:
        return "leading";
    case HorizontalAlignment::center:
        return "center";
    case HorizontalAlignment::trailing:
        return "trailing";
    }
    // Reached only by a value outside the enumerators; it falls back to "center".
    return "center";
}

std::string toString(VerticalAlignment a) {
    switch (a) {
    case VerticalAlignment::top:
        return "top";
    case VerticalAlignment::center:
        return "center";
    case VerticalAlignment::bottom:
        return "bottom";
    }
    return "center";
}

// Vertical comes first with no separator: top with leading gives "topleading". A centred axis
// drops out, so leading with a vertical center gives just "leading", and center on both axes gives
// "center".
std::string toString(Alignment a) {
    if (a == Alignment::center) return "center";
    if (a.vertical == VerticalAlignment::center) return toString(a.horizontal);
    if (a.horizontal == HorizontalAlignment::center) return toString(a.vertical);
    return toString(a.vertical) + toString(a.horizontal);
}

// The named sets all, horizontal and vertical must match exactly. Any other set lists its member
// edges in the fixed order top, leading, bottom, trailing, joined by "|". For example, top with
// trailing gives "top|trailing", and an empty set gives "".
std::string toString(Edge::Set edges) {
    switch (edges) {
    case Edge::all:
        return "all";
    case Edge::horizontal:
        return "horizontal";
    case Edge::vertical:
        return "vertical";
    default:
        break;
    }
    static constexpr std::array<std::pair<Edge::Set, const char*>, 4> names{{{Edge::top, "top"},
                                                                             {Edge::leading, "leading"},
                                                                             {Edge::bottom, "bottom"},
                                                                             {Edge::trailing, "trailing"}}};
    std::string out;
    for (auto [edge, name] : names)
        if (edges & edge) out += (out.empty() ? "" : "|") + std::string(name);
    return out;
}

// Light-mode system colours.
const Color Color::gray{"gray", 142 / 255.0, 142 / 255.0, 147 / 255.0, 1};
const Color Color::secondary{"secondary", 60 / 255.0, 60 / 255.0, 67 / 255.0, 0.6};
const Color Color::white{"white", 1, 1, 1, 1};
const Color Color::black{"black", 0, 0, 0, 1};
const Color Color::accentColor{"accentColor", 0, 122 / 255.0, 1, 1};

// The name records the call, and the alpha is multiplied rather than replaced. white.opacity(0.5)
// is named "white.opacity(0.5)" with alpha 0.5, and secondary.opacity(0.5) ends with alpha 0.6 ×
// 0.5 = 0.3. %g keeps the number short in the name.
Color Color::opacity(double amount) const {
    char text[32];
    std::snprintf(text, sizeof text, "%g", amount);
    return Color{name + ".opacity(" + text + ")", red, green, blue, alpha * amount};
}

namespace {
struct Metrics {
    const char* name;
    double size, line;
};
// The row order has to follow the enumerators of the font style, because each accessor below uses
// the style's value as the row index.
constexpr std::array<Metrics, 10> metrics{{{"largeTitle", 34, 41},
                                           {"title", 28, 34},
                                           {"title2", 22, 28},
                                           {"title3", 20, 25},
                                           {"headline", 17, 22},
                                           {"body", 17, 22},
                                           {"callout", 16, 21},
                                           {"subheadline", 15, 20},
                                           {"footnote", 13, 18},
                                           {"caption", 12, 16}}};
} // namespace

double Font::pointSize() const {
    return metrics[static_cast<std::size_t>(style)].size;
}
double Font::lineHeight() const {
    return metrics[static_cast<std::size_t>(style)].line;
}
std::string Font::name() const {
    return metrics[static_cast<std::size_t>(style)].name;
}

} // namespace SwiftUI
