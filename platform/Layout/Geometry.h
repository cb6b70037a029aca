#pragma once
// Points, sizes and rectangles in window points (y grows downwards), and the
// size a parent proposes to a child.
#include <cmath>
#include <optional>

namespace Layout {

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    Point origin() const { return {x, y}; }
    Size size() const { return {width, height}; }
    bool contains(Point p) const { return p.x >= x && p.x < maxX() && p.y >= y && p.y < maxY(); }
    Rect intersection(const Rect& o) const;
    Rect unite(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

inline Rect Rect::intersection(const Rect& o) const {
    double x0 = std::fmax(x, o.x), y0 = std::fmax(y, o.y);
    double x1 = std::fmin(maxX(), o.maxX()), y1 = std::fmin(maxY(), o.maxY());
    return {x0, y0, std::fmax(0, x1 - x0), std::fmax(0, y1 - y0)};
}

inline Rect Rect::unite(const Rect& o) const {
    double x0 = std::fmin(x, o.x), y0 = std::fmin(y, o.y);
    return {x0, y0, std::fmax(maxX(), o.maxX()) - x0, std::fmax(maxY(), o.maxY()) - y0};
}

struct EdgeInsets {
    double top = 0, leading = 0, bottom = 0, trailing = 0;
    bool operator==(const EdgeInsets&) const = default;
};

inline Rect inset(const Rect& r, const EdgeInsets& e) {
    return {r.x + e.leading, r.y + e.top, std::fmax(0, r.width - e.leading - e.trailing),
            std::fmax(0, r.height - e.top - e.bottom)};
}

// What a parent offers a child, per dimension: a length, or none ("your ideal
// size"). Zero asks for the child's minimum, infinity for its maximum.
struct ProposedSize {
    std::optional<double> width, height;
    static ProposedSize ideal() { return {}; }
    static ProposedSize exactly(Size s) { return {s.width, s.height}; }
    bool operator==(const ProposedSize&) const = default;
};

constexpr double infinity = HUGE_VAL;

} // namespace Layout
