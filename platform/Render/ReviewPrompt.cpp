/*
 * Lays out and draws the rating prompt in points. reviewPromptLayout centres a fixed-size card on
 * the screen and places five stars and a Not Now button in it. addReviewPrompt turns that layout
 * into display-list items over a dimmed screen. dismisses tests against the same rects, so what
 * can be tapped matches what is drawn.
 */
#include "ReviewPrompt.h"

#include <algorithm>

namespace Render {

namespace {
constexpr double cardWidth = 270, cardHeight = 174, cardRadius = 14;
constexpr double starSize = 26, starSpacing = 6;
constexpr double buttonHeight = 44;
const RGBA dimming = RGBA::bytes(0, 0, 0, 0.2);
const RGBA card = RGBA::bytes(242, 242, 242, 0.97);
} // namespace

bool ReviewPromptLayout::dismisses(Point p) const {
    return notNow.contains(p) ||
           std::any_of(stars.begin(), stars.end(), [&](const Rect& r) { return r.contains(p); });
}

ReviewPromptLayout reviewPromptLayout(Size screen) {
    ReviewPromptLayout out;
    // The card is centred: on a 390 x 844 screen it starts at (60, 335).
    out.card = {(screen.width - cardWidth) / 2, (screen.height - cardHeight) / 2, cardWidth, cardHeight};
    // Five stars and four gaps make a row 154 points wide, which starts 58 points in from the
    // card's left edge.
    double rowWidth = 5 * starSize + 4 * starSpacing;
    double x = out.card.x + (cardWidth - rowWidth) / 2;
    for (auto& star : out.stars) {
        star = {x, out.card.y + 88, starSize, starSize};
        x += starSize + starSpacing;
    }
    // Not Now fills the bottom 44 points of the card, across its full width.
    out.notNow = {out.card.x, out.card.maxY() - buttonHeight, cardWidth, buttonHeight};
    return out;
}

void addReviewPrompt(DisplayList& out, const ReviewPromptLayout& prompt, const std::string& appName) {
    const Rect& c = prompt.card;
    // The dimming covers the whole list, not only the card.
    out.add(FillRect{{0, 0, out.size.width, out.size.height}, dimming});
    out.add(FillRoundedRect{c, cardRadius, true, card});
    Rect text{c.x + 16, c.y + 20, c.width - 32, 22};
    out.add(
        DrawText{text, "Enjoying " + appName + "?", {SwiftUI::Font::headline, false}, Palette::label, true});
    text = {c.x + 16, c.y + 46, c.width - 32, 36};
    out.add(DrawText{text,
                     "Tap a star to rate it on the App Store.",
                     {SwiftUI::Font::footnote, false},
                     Palette::label,
                     true});
    for (auto& star : prompt.stars)
        out.add(DrawSymbol{star, "star.fill", Palette::tint});
    double y = prompt.notNow.y;
    out.add(StrokeLine{{c.x, y}, {c.maxX(), y}, 1 / out.scale, Palette::separator});
    out.add(DrawText{{c.x, y + (buttonHeight - 22) / 2, c.width, 22},
                     "Not Now",
                     {SwiftUI::Font::body, false},
                     Palette::tint,
                     true});
}

} // namespace Render
