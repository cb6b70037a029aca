#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace Render {

namespace {

constexpr double reach = 1.528665; // how far along each edge a continuous corner starts, in radii

// One continuous corner at (cx, cy): the path arrives travelling along U and
// leaves along V. A point (a, b) of the corner's frame is c + a U + b V, so
// the curve runs from (-reach, 0) on the arriving edge to (0, reach) on the next.
struct Corner {
    double cx, cy, ux, uy, vx, vy;
    void curve(cairo_t* cr, double r) const {
        // Control points of the platform's continuous corner, in radii (published
        // measurements of its rounded-rectangle path).
        static constexpr double k[3][6] = {
            {-1.08849, 0, -0.86840, 0, -0.63149, 0.07491},
            {-0.37282, 0.16906, -0.16906, 0.37282, -0.07491, 0.63149},
            {0, 0.86840, 0, 1.08849, 0, reach},
        };
        for (auto& c : k)
            cairo_curve_to(cr, at(c[0], c[1], r, true), at(c[0], c[1], r, false), at(c[2], c[3], r, true),
                           at(c[2], c[3], r, false), at(c[4], c[5], r, true), at(c[4], c[5], r, false));
    }
    double at(double a, double b, double r, bool xCoordinate) const {
        return xCoordinate ? cx + (a * ux + b * vx) * r : cy + (a * uy + b * vy) * r;
    }
};

} // namespace

void roundedRectPath(cairo_t* cr, Rect rect, double radius, bool continuous) {
    double shorter = std::min(rect.width, rect.height);
    cairo_new_sub_path(cr);
    if (!continuous) {
        double r = std::clamp(radius, 0.0, shorter / 2);
        cairo_arc(cr, rect.maxX() - r, rect.y + r, r, -M_PI / 2, 0);
        cairo_arc(cr, rect.maxX() - r, rect.maxY() - r, r, 0, M_PI / 2);
        cairo_arc(cr, rect.x + r, rect.maxY() - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, rect.x + r, rect.y + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
        return;
    }
    double r = std::clamp(radius, 0.0, shorter / 2 / reach);
    // Clockwise from the top edge: top-right, bottom-right, bottom-left, top-left.
    const Corner corners[4] = {
        {rect.maxX(), rect.y, 1, 0, 0, 1},
        {rect.maxX(), rect.maxY(), 0, 1, -1, 0},
        {rect.x, rect.maxY(), -1, 0, 0, -1},
        {rect.x, rect.y, 0, -1, 1, 0},
    };
    cairo_move_to(cr, rect.x + reach * r, rect.y);
    for (auto& corner : corners) {
        cairo_line_to(cr, corner.at(-reach, 0, r, true), corner.at(-reach, 0, r, false));
        corner.curve(cr, r);
    }
    cairo_close_path(cr);
}

} // namespace Render
