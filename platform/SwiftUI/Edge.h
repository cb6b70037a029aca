#pragma once
#include <string>

namespace SwiftUI {

struct Edge {
    // A set of edges, as a bit mask.
    enum Set : unsigned {
        top = 1,
        leading = 2,
        bottom = 4,
        trailing = 8,
        horizontal = leading | trailing,
        vertical = top | bottom,
        all = top | leading | bottom | trailing,
    };
};

inline Edge::Set operator|(Edge::Set a, Edge::Set b) {
    return static_cast<Edge::Set>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

std::string toString(Edge::Set edges); // "all", "bottom", "horizontal", "top|leading"

} // namespace SwiftUI
