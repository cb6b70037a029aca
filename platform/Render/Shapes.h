#pragma once
// Paths of our own: rounded rectangles and the system symbols the app shows.
#include "DisplayList.h"

#include <cairo.h>

namespace Render {

// A circular corner is an arc of `radius`. A continuous corner leaves each
// edge 1.528665 x radius from the corner and blends in with three cubic
// curves per corner, so its curvature has no jump; the radius is clamped so
// that two corners fit along the shorter side.
void roundedRectPath(cairo_t* cr, Rect rect, double radius, bool continuous);

// chevron.down/right/left, star.fill, message.fill, gear,
// exclamationmark.octagon, play.fill and pause.fill, fitted to the rect.
// An unknown name draws a hollow square, so a missing symbol is seen.
void drawSymbol(cairo_t* cr, const DrawSymbol& symbol);

} // namespace Render
