#pragma once
#include <string>

namespace SwiftUI {

// A colour in light mode, RGBA with components 0-1.
struct Color {
    std::string name; // how the dump names it: "gray", "gray.opacity(0.8)"
    double red = 0, green = 0, blue = 0, alpha = 1;

    static const Color gray;
    static const Color secondary;
    static const Color white;
    static const Color black;
    static const Color accentColor; // the tint of buttons and links

    Color opacity(double amount) const;
    bool operator==(const Color&) const = default;
};

} // namespace SwiftUI
