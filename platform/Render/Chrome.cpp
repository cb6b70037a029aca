/*
 * Draws the device chrome over a finished display list: a status bar with the clock and a battery
 * glyph, then the home indicator bar. Each is drawn only when the device's safe area has an inset
 * on that edge, and sizes are fixed points that differ between pad and phone.
 */
#include "Builder.h"

namespace Render {

namespace {
constexpr double homeIndicatorHeight = 5;
constexpr double homeIndicatorGap = 8; // from the screen's bottom edge
} // namespace

// The time on the leading side and the battery on the trailing side.
void addStatusBar(DisplayList& out, const ScreenChrome& chrome) {
    const auto& d = chrome.device;
    double height = d.safeArea.top;
    if (height <= 0) return;
    bool pad = chrome.idiom == Layout::Idiom::pad;
    Layout::TextStyle style{pad ? SwiftUI::Font::footnote : SwiftUI::Font::headline, false};
    double line = style.font.lineHeight();
    double inset = pad ? 20 : 40;
    // The clock is centred vertically in the top inset: with a top inset of 47 and a line height
    // of 20, y is 13.5.
    out.add(DrawText{{inset, (height - line) / 2, 80, line}, "9:41", style, Palette::label});
    // The 25 by 12 battery ends `inset` points before the trailing edge; its fill is inset 2
    // points per side, and its 1.5-point cap sits 1 point past its right edge.
    Rect battery{d.screen.width - inset - 25, (height - 12) / 2, 25, 12};
    out.add(FillRoundedRect{battery, 3.5, true, RGBA::bytes(0, 0, 0, 0.35)});
    out.add(FillRoundedRect{
        {battery.x + 2, battery.y + 2, battery.width - 4, battery.height - 4}, 2, true, Palette::label});
    out.add(FillRect{{battery.maxX() + 1, battery.y + 4, 1.5, 4}, RGBA::bytes(0, 0, 0, 0.35)});
}

void addHomeIndicator(DisplayList& out, const ScreenChrome& chrome) {
    const auto& d = chrome.device;
    if (d.safeArea.bottom <= 0) return;
    double width = chrome.idiom == Layout::Idiom::pad ? 315 : 134;
    // The bar is centred horizontally, and its top is 13 points above the bottom edge (844 gives
    // 831); a radius of half its height rounds its ends fully.
    Rect bar{(d.screen.width - width) / 2, d.screen.height - homeIndicatorGap - homeIndicatorHeight, width,
             homeIndicatorHeight};
    out.add(FillRoundedRect{bar, homeIndicatorHeight / 2, false, Palette::label});
}

} // namespace Render
