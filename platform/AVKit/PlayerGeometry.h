#pragma once
// Where the player view puts the movie's picture and its controls inside its
// frame: shared by its layout rule (the controls' frames, which taps hit) and
// its drawing rule.
#include <Layout/Geometry.h>

struct PlayerGeometry {
    Layout::Rect middle;  // the round play, pause or replay control
    Layout::Rect bar;     // the panel along the bottom
    Layout::Rect elapsed; // its time labels, one line high
    Layout::Rect remaining;
    Layout::Rect track;    // the scrubber's line
    Layout::Rect scrubber; // where a touch scrubs: the track the panel's height
    // The part of the scrubber that goes to whole second `second` of a movie `duration` long.
    Layout::Rect second(int second, double duration) const;
};

PlayerGeometry playerGeometry(Layout::Rect frame);
// A picture of `width` x `height` pixels fitted into `frame`, centred, its aspect kept.
Layout::Rect fittedPicture(Layout::Rect frame, int width, int height);
