/*
 * Draws named system symbols as cairo paths. drawSymbol looks the name up in a static map of
 * painters, each drawing in a Box that maps the unit square onto the item's rect, and draws a
 * hollow square for a name the map lacks. The colour is set before the painter runs, and a save
 * and restore around it keeps line widths, caps and fill rules from reaching later items. Helpers
 * draw polylines, chevrons, stars, a speech bubble, a gear and an octagon alert.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

namespace Render {

namespace {

// Maps the unit square onto the symbol's rect; `m` is the shorter side, for
// line widths and round parts that must stay round in a wide box.
struct Box {
    Rect r;
    // Computed at construction from r, which is declared first, so Box{rect} gets m from that
    // rect; a 40 x 20 rect has m of 20.
    double m = std::min(r.width, r.height);
    double x(double u) const { return r.x + u * r.width; }
    double y(double v) const { return r.y + v * r.height; }
    double cx() const { return x(0.5); }
    double cy() const { return y(0.5); }
};

// Only adds to the current path; the caller closes, fills or strokes it.
void polyline(cairo_t* cr, const Box& b, std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (auto [u, v] : points) {
        if (first)
            cairo_move_to(cr, b.x(u), b.y(v));
        else
            cairo_line_to(cr, b.x(u), b.y(v));
        first = false;
    }
}

void chevron(cairo_t* cr, const Box& b, std::initializer_list<std::pair<double, double>> points) {
    polyline(cr, b, points);
    // The width follows the longer side: a 20 x 10 box strokes at 2.4.
    cairo_set_line_width(cr, 0.12 * std::max(b.r.width, b.r.height));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A closed outline through points at alternating radii around the centre, from the top.
void star(cairo_t* cr, const Box& b, int points, double outer, double inner) {
    for (int i = 0; i < 2 * points; ++i) {
        double radius = (i % 2 ? inner : outer) * b.m;
        // Vertices alternate between the outer and inner radius every pi / points radians,
        // starting straight up: five points give ten vertices 36 degrees apart.
        double angle = -M_PI / 2 + i * M_PI / points;
        // The centre sits at 0.53 of the height, a little below the box's middle.
        double x = b.cx() + radius * std::cos(angle), y = b.y(0.53) + radius * std::sin(angle);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

void message(cairo_t* cr, const Box& b) {
    cairo_save(cr);
    cairo_translate(cr, b.cx(), b.y(0.45));
    // The scale turns the unit circle into an ellipse as wide as the box and 0.84 of its height.
    // Restoring before the fill keeps the path already made but drops the scale.
    cairo_scale(cr, b.r.width / 2, b.r.height * 0.42);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    // The tail runs from the bubble's lower left down to the box's bottom edge and back, and is
    // filled as its own shape.
    polyline(cr, b, {{0.22, 0.7}, {0.1, 1.0}, {0.45, 0.84}});
    cairo_close_path(cr);
    cairo_fill(cr);
}

void gear(cairo_t* cr, const Box& b) {
    constexpr int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        double a = i * 2 * M_PI / teeth;
        // Each tooth rises from the root at 0.38 of m to the tip at 0.5, narrowing from 0.2 to
        // 0.13 radians either side of its angle. A straight edge then leads along the root to the
        // next tooth.
        double tip = 0.13, base = 0.2; // half-widths of a tooth, in radians
        auto at = [&](double radius, double angle) {
            cairo_line_to(cr, b.cx() + radius * b.m * std::cos(angle),
                          b.cy() + radius * b.m * std::sin(angle));
        };
        // With no current point, cairo treats the first line_to as a move_to, which starts the
        // outline.
        at(0.38, a - base);
        at(0.5, a - tip);
        at(0.5, a + tip);
        at(0.38, a + base);
        at(0.38, a + 2 * M_PI / teeth - base);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.cx(), b.cy(), 0.16 * b.m, 0, 2 * M_PI);
    // The even-odd rule leaves the central circle as a hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
}

void octagonAlert(cairo_t* cr, const Box& b) {
    for (int i = 0; i < 8; ++i) {
        // Offset by pi / 8, so the octagon has flat edges at the top and bottom.
        double a = M_PI / 8 + i * M_PI / 4;
        cairo_line_to(cr, b.cx() + 0.46 * b.m * std::cos(a), b.cy() + 0.46 * b.m * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_line_width(cr, 0.08 * b.m);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, b.cx(), b.cy() - 0.22 * b.m);
    cairo_line_to(cr, b.cx(), b.cy() + 0.06 * b.m);
    cairo_set_line_width(cr, 0.1 * b.m);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The dot of the exclamation mark, below its bar.
    cairo_arc(cr, b.cx(), b.cy() + 0.21 * b.m, 0.055 * b.m, 0, 2 * M_PI);
    cairo_fill(cr);
}

using Painter = std::function<void(cairo_t*, const Box&)>;

// Built once on first use and kept for the life of the process.
const std::map<std::string_view, Painter>& painters() {
    static const std::map<std::string_view, Painter> all{
        {"chevron.down",
         [](cairo_t* cr, const Box& b) {
             chevron(cr, b, {{0.1, 0.25}, {0.5, 0.75}, {0.9, 0.25}});
         }},
        {"chevron.right",
         [](cairo_t* cr, const Box& b) {
             chevron(cr, b, {{0.25, 0.1}, {0.75, 0.5}, {0.25, 0.9}});
         }},
        {"chevron.left",
         [](cairo_t* cr, const Box& b) {
             chevron(cr, b, {{0.75, 0.1}, {0.25, 0.5}, {0.75, 0.9}});
         }},
        {"star.fill", [](cairo_t* cr, const Box& b) { star(cr, b, 5, 0.5, 0.2); }},
        {"message.fill", message},
        {"gear", gear},
        {"exclamationmark.octagon", octagonAlert},
        {"play.fill",
         [](cairo_t* cr, const Box& b) {
             polyline(cr, b, {{0.3, 0.18}, {0.3, 0.82}, {0.82, 0.5}});
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
        {"play.slash",
         [](cairo_t* cr, const Box& b) {
             // The play shape with a bar across it, cut free of the shape by a
             // gap: drawn as a layer of its own, so the gap shows what lies below.
             cairo_push_group(cr);
             polyline(cr, b, {{0.3, 0.18}, {0.3, 0.82}, {0.82, 0.5}});
             cairo_close_path(cr);
             cairo_fill(cr);
             cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
             cairo_move_to(cr, b.x(0.12), b.y(0.12));
             cairo_line_to(cr, b.x(0.88), b.y(0.88));
             // CLEAR erases a band 0.17 of m wide along the bar. The 0.08-wide bar is then drawn
             // inside that band, leaving a gap on each side.
             cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
             cairo_set_line_width(cr, 0.17 * b.m);
             cairo_stroke_preserve(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
             cairo_set_line_width(cr, 0.08 * b.m);
             cairo_stroke(cr);
             cairo_pop_group_to_source(cr);
             cairo_paint(cr);
         }},
        {"arrow.counterclockwise",
         [](cairo_t* cr, const Box& b) {
             double r = 0.34 * b.m;
             cairo_set_line_width(cr, 0.1 * b.m);
             cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
             // The arc runs clockwise on screen from the top round to 1.25 pi, leaving a quarter
             // open between the upper left and the top.
             cairo_arc(cr, b.cx(), b.cy(), r, -M_PI / 2, 1.25 * M_PI);
             cairo_stroke(cr);
             // The head at the arc's open end, pointing along it.
             cairo_move_to(cr, b.cx() - 0.16 * b.m, b.cy() - r);
             cairo_line_to(cr, b.cx() + 0.08 * b.m, b.cy() - r - 0.17 * b.m);
             cairo_line_to(cr, b.cx() + 0.08 * b.m, b.cy() - r + 0.17 * b.m);
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
        {"pause.fill",
         [](cairo_t* cr, const Box& b) {
             // Two bars, each 0.16 of the width, start at 0.26 and 0.58 and are filled as one
             // path.
             for (double left : {0.26, 0.58})
                 cairo_rectangle(cr, b.x(left), b.y(0.2), 0.16 * b.r.width, 0.6 * b.r.height);
             cairo_fill(cr);
         }},
    };
    return all;
}

} // namespace

void drawSymbol(cairo_t* cr, const DrawSymbol& symbol) {
    Box box{symbol.rect};
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_set_source_rgba(cr, symbol.color.red, symbol.color.green, symbol.color.blue, symbol.color.alpha);
    // The keys are string_views and compare by contents, so any name with the same characters
    // finds its painter.
    if (auto it = painters().find(symbol.name); it != painters().end()) {
        it->second(cr, box);
    } else {
        // The square is inset by one point, so its 1-point stroke stays inside the rect.
        cairo_rectangle(cr, box.r.x + 1, box.r.y + 1, box.r.width - 2, box.r.height - 2);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

} // namespace Render
