/*
 * Writes display items and whole display lists as text, one line per item. The visitor Line has
 * one overload per DisplayItem alternative, and both stream operators and the PrintTo overloads
 * route through it. Rects and colours are formatted by rect and toText, both built on number.
 */
#include "DisplayListText.h"

#include <cmath>
#include <ostream>
#include <sstream>

namespace Render {

namespace {

// Maps a 0–1 channel to 0–255, rounding halves away from zero: 0.5 gives 127.5, which becomes 128.
// Values outside 0–1 are not clamped.
int byte(double channel) {
    return static_cast<int>(std::lround(channel * 255));
}

// Uses the stream's default formatting of six significant digits, so 1 prints as "1" and 0.2 as
// "0.2" rather than as std::to_string's "1.000000".
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string rect(const Rect& r) {
    return "[" + number(r.x) + ", " + number(r.y) + ", " + number(r.width) + ", " + number(r.height) + "]";
}

struct Line {
    std::ostream& out;
    // std::visit needs an overload here for every alternative of DisplayItem, so an item type
    // added to the variant fails to compile until it gets a line.
    void operator()(const FillRect& f) const { out << "fill " << rect(f.rect) << " " << toText(f.color); }
    void operator()(const FillRoundedRect& r) const {
        out << "rounded " << rect(r.rect) << " radius " << r.radius << (r.continuous ? " continuous " : " ")
            << toText(r.color);
    }
    void operator()(const DrawText& t) const {
        out << "text " << rect(t.rect) << " \"" << t.text << "\" " << t.style.font.name()
            << (t.style.italic ? " italic " : " ") << (t.centered ? "centred " : "") << toText(t.color);
    }
    void operator()(const DrawImage& i) const { out << "image " << rect(i.rect) << " " << i.asset; }
    void operator()(const DrawBitmap& b) const {
        out << "bitmap " << rect(b.rect) << " " << b.bitmap.width << " x " << b.bitmap.height;
    }
    void operator()(const DrawSymbol& s) const {
        out << "symbol " << rect(s.rect) << " " << s.name << " " << toText(s.color);
    }
    void operator()(const StrokeLine& l) const {
        // Point coordinates go straight to the stream rather than through number, but they print
        // with the same default formatting.
        out << "line (" << l.from.x << ", " << l.from.y << ")-(" << l.to.x << ", " << l.to.y << ") width "
            << l.width << " " << toText(l.color);
    }
    void operator()(const PushClip& c) const { out << "clip " << rect(c.rect); }
    void operator()(const PopClip&) const { out << "end clip"; }
    void operator()(const PushOpacity& o) const { out << "opacity " << o.opacity << " " << rect(o.bounds); }
    void operator()(const PopOpacity&) const { out << "end opacity"; }
};

} // namespace

std::string toText(const RGBA& c) {
    // Alpha goes through number rather than byte, so Palette::separator prints as "60,60,67,0.29".
    return std::to_string(byte(c.red)) + "," + std::to_string(byte(c.green)) + "," +
           std::to_string(byte(c.blue)) + "," + number(c.alpha);
}

std::ostream& operator<<(std::ostream& out, const DisplayItem& item) {
    std::visit(Line{out}, item);
    return out;
}

std::ostream& operator<<(std::ostream& out, const DisplayList& list) {
    // A header line comes first, then each item on its own line, indented by two spaces.
    out << "display list " << list.size.width << " x " << list.size.height << " at " << list.scale << "\n";
    for (auto& item : list.items)
        out << "  " << item << "\n";
    return out;
}

void PrintTo(const DisplayItem& item, std::ostream* out) {
    *out << item;
}

void PrintTo(const RGBA& color, std::ostream* out) {
    *out << toText(color);
}

} // namespace Render
