#pragma once
// What a frame draws, as a flat list of items in drawing order (later on top),
// in window points. Built from the laid-out tree; the back ends (PNG, window)
// only consume it.
#include <Layout/Geometry.h>
#include <Layout/TextMeasurer.h>

#include <SwiftUI/Color.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Render {

using Layout::Point;
using Layout::Rect;
using Layout::Size;

struct RGBA {
    double red = 0, green = 0, blue = 0, alpha = 1;
    static RGBA of(const SwiftUI::Color& c) { return {c.red, c.green, c.blue, c.alpha}; }
    static RGBA bytes(int r, int g, int b, double a = 1) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
    bool operator==(const RGBA&) const = default;
};

struct FillRect {
    Rect rect;
    RGBA color;
};
// Continuous corners blend into the edges (the platform's squircle); circular ones are arcs.
struct FillRoundedRect {
    Rect rect;
    double radius = 0;
    bool continuous = false;
    RGBA color;
};
// Lines as the text measurer broke them at the rect's width, each the style's line height.
struct DrawText {
    Rect rect;
    std::string text;
    Layout::TextStyle style;
    RGBA color;
    bool centered = false; // lines centred in the rect; otherwise from its leading edge
};
struct DrawImage {
    Rect rect;
    std::string asset;
};
// Pixels made while running (a movie's picture): 32-bit ARGB, premultiplied,
// in the machine's byte order, rows `stride` bytes apart; `owner` keeps them.
struct Bitmap {
    int width = 0, height = 0, stride = 0;
    const unsigned char* data = nullptr;
    std::shared_ptr<const void> owner;
};
struct DrawBitmap {
    Rect rect; // the bitmap is stretched over it
    Bitmap bitmap;
};
struct DrawSymbol {
    Rect rect;
    std::string name;
    RGBA color;
};
struct StrokeLine {
    Point from, to;
    double width = 1;
    RGBA color;
};
struct PushClip {
    Rect rect;
};
struct PopClip {};
// Everything up to the matching PopOpacity is drawn as one layer at that
// opacity; the layer covers `bounds` only (what it holds must lie inside).
struct PushOpacity {
    double opacity = 1;
    Rect bounds;
};
struct PopOpacity {};

using DisplayItem = std::variant<FillRect, FillRoundedRect, DrawText, DrawImage, DrawBitmap, DrawSymbol,
                                 StrokeLine, PushClip, PopClip, PushOpacity, PopOpacity>;

struct DisplayList {
    Size size;        // points
    double scale = 1; // pixels per point
    std::vector<DisplayItem> items;

    template <class Item> void add(Item item) { items.emplace_back(std::move(item)); }
};

// The colours of the platform's light mode that the views do not name.
namespace Palette {
inline const RGBA background = RGBA::bytes(255, 255, 255);
inline const RGBA groupedBackground = RGBA::bytes(242, 242, 247);
inline const RGBA separator = RGBA::bytes(60, 60, 67, 0.29);
inline const RGBA tint = RGBA::bytes(0, 122, 255);
inline const RGBA disclosure = RGBA::bytes(60, 60, 67, 0.3);
inline const RGBA rowHighlight = RGBA::bytes(209, 209, 214);
inline const RGBA label = RGBA::bytes(0, 0, 0);
} // namespace Palette

} // namespace Render
