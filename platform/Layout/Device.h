#pragma once
// The simulated screens: size, scale, safe area and navigation bar height,
// portrait or landscape (landscape when wider than high).
#include "Geometry.h"

namespace Layout {

enum class Idiom { phone, pad };

struct DeviceMetrics {
    Size screen;         // points
    double scale = 1;    // pixels per point
    EdgeInsets safeArea; // status bar on top, home indicator at the bottom
    double navigationBarHeight = 44;
};

// `screen` is the current screen size in points (already swapped when rotated).
DeviceMetrics deviceMetrics(Idiom idiom, Size screen);

// The screens as the device starts: phone 390 x 844 at 3, pad 820 x 1180 at 2.
Size portraitScreen(Idiom idiom);

} // namespace Layout
