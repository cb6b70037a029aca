#pragma once
// What a touch at a point of the window lands on, by the laid-out frames:
// the innermost control under it (content that scrolled out of its view does
// not count), or a navigation bar's back control.
#include "LayoutResult.h"

namespace Layout {

struct HitTarget {
    SwiftUI::GraphNode* control = nullptr; // a button, link, navigation link, player
    SwiftUI::GraphNode* backOf = nullptr;  // the navigation view whose back control was hit
    explicit operator bool() const { return control || backOf; }
};

HitTarget hitTest(const LayoutResult& layout, SwiftUI::GraphNode& root, Point point);

// The innermost scroll view or list under the point; null when none.
SwiftUI::GraphNode* scrollerAt(const LayoutResult& layout, SwiftUI::GraphNode& root, Point point);

// The offset a scroll view or list gets when moved by `delta` points, kept
// inside its content; its current offset when it was not laid out.
double scrolledOffset(const LayoutResult& layout, const SwiftUI::GraphNode& scroller, double delta);

} // namespace Layout
