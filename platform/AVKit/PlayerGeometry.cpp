/*
 * Lays out the player's parts from its frame alone. The middle control is centred, the bar runs
 * along the bottom inside an inset, the labels sit at the bar's ends, and the track fills the gap
 * between them. Example, frame 0,0,320x180: middle 130,60; bar 8,132,304x40; elapsed x 14;
 * remaining x 258; track 66,150, 188 wide.
 */
#include "PlayerGeometry.h"

#include <algorithm>

namespace {
// The platform's inline player, measured once (chosen).
constexpr double middleDiameter = 60;
constexpr double barInset = 8;
constexpr double barHeight = 40;
constexpr double labelWidth = 48;  // "-12:59" in the footnote style
constexpr double labelHeight = 18; // one footnote line
constexpr double labelInset = 6;
constexpr double trackHeight = 4;
constexpr double trackGap = 4; // between a label and the track
} // namespace

PlayerGeometry playerGeometry(Layout::Rect f) {
    PlayerGeometry g;
    g.middle = {f.x + (f.width - middleDiameter) / 2, f.y + (f.height - middleDiameter) / 2, middleDiameter,
                middleDiameter};
    g.bar = {f.x + barInset, f.maxY() - barInset - barHeight, std::max(0.0, f.width - 2 * barInset),
             barHeight};
    double labelY = g.bar.y + (barHeight - labelHeight) / 2;
    g.elapsed = {g.bar.x + labelInset, labelY, labelWidth, labelHeight};
    g.remaining = {g.bar.maxX() - labelInset - labelWidth, labelY, labelWidth, labelHeight};
    double trackX = g.elapsed.maxX() + trackGap;
    // A frame too narrow for both labels gives a zero-width track rather than a negative one.
    double trackWidth = std::max(0.0, g.remaining.x - trackGap - trackX);
    g.track = {trackX, g.bar.y + (barHeight - trackHeight) / 2, trackWidth, trackHeight};
    g.scrubber = {trackX, g.bar.y, trackWidth, barHeight};
    return g;
}

Layout::Rect PlayerGeometry::second(int second, double duration) const {
    // With no known duration, the strip is empty, at the scrubber's left edge.
    if (duration <= 0) return {scrubber.x, scrubber.y, 0, scrubber.height};
    // The last partial second is cut at the end. Example: duration 2.5, second 2 gives from 0.8
    // and to 1.2, clamped to 1.0, so a fifth of the width.
    double from = std::clamp(second / duration, 0.0, 1.0), to = std::clamp((second + 1) / duration, 0.0, 1.0);
    return {scrubber.x + from * scrubber.width, scrubber.y, (to - from) * scrubber.width, scrubber.height};
}

Layout::Rect fittedPicture(Layout::Rect frame, int width, int height) {
    if (width <= 0 || height <= 0) return {frame.x, frame.y, 0, 0};
    // The smaller ratio keeps the whole picture inside. Example: 1920x1080 into 320x240 gives
    // scale 1/6, so 320x180, centred 30 down.
    double scale = std::min(frame.width / width, frame.height / height);
    double w = width * scale, h = height * scale;
    return {frame.x + (frame.width - w) / 2, frame.y + (frame.height - h) / 2, w, h};
}
