#pragma once
// Lays out the view graph on screen, as the platform's declarative framework does.
//
// The protocol, for every view and every modifier alike:
//   1. The parent proposes a size to the child: per dimension a length, or none
//      ("your ideal size"); zero asks for the child's minimum, infinity for its maximum.
//   2. The child chooses its own size, asking its own children first where it
//      depends on them, and reports it up. The parent must accept it.
//   3. The parent places the child: it puts the child's origin somewhere in its
//      own frame (by alignment, spacing, offsets). Placing a child runs steps
//      1-3 for the child's children with the proposals used when sizing.
//
// A view with modifiers is laid out from the outside in: the outermost modifier
// gets the parent's proposal and proposes to the one inside it, down to the view's
// own content (level 0); each of these is a layer (Layer.h). Each view type and
// each modifier has one small rule for sizing and one for placing, found by its
// type in a table (LayoutRules.h); the engine (LayoutEngine.h) runs them.
//
// Inputs (the graph and the measurers) and results (LayoutResult) are kept apart:
// a pass reads the graph and writes only its result.
#include "Device.h"
#include "LayoutResult.h"
#include "TextMeasurer.h"

#include <SwiftUI/GraphNode.h>

namespace Layout {

struct LayoutInput {
    Rect bounds;         // the hosted view, in window points
    EdgeInsets safeArea; // of `bounds`: the root is laid out inside it
    double navigationBarHeight = 44;
    const TextMeasurer* text = nullptr;
    const ImageMeasurer* images = nullptr; // none: every asset is missing
};

// The input for a device showing the hosted view over its whole screen.
LayoutInput screenInput(const DeviceMetrics& device, const TextMeasurer& text, const ImageMeasurer* images);

LayoutResult layOut(const SwiftUI::GraphNode& root, const LayoutInput& input);

} // namespace Layout
