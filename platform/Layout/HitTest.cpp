#include "HitTest.h"

#include <SwiftUI/ScrollView.h>

#include <algorithm>

namespace Layout {

using SwiftUI::GraphNode;

namespace {

// Visits the nodes on screen in drawing order (later ones lie on top) with
// the part of the window they can show in.
template <class Visit>
void walk(const LayoutResult& layout, GraphNode& node, Rect clip, Point p, Visit& visit) {
    if (node.hidden()) return;
    visit(node, clip);
    Rect inner = clip;
    if (auto* scroll = layout.scroll(node)) inner = clip.intersection(scroll->viewport);
    for (auto& child : node.children()) {
        bool content = child->slot().isContent();
        if (content && !inner.contains(p)) continue;
        walk(layout, *child, content ? inner : clip, p, visit);
    }
}

} // namespace

HitTarget hitTest(const LayoutResult& layout, GraphNode& root, Point point) {
    HitTarget target;
    auto visit = [&](GraphNode& node, Rect clip) {
        if (!clip.contains(point)) return;
        const Rect* frame = layout.frame(node);
        if (node.view().content() && node.view().content()->isControl() && frame && frame->contains(point))
            target = {&node, nullptr};
        if (auto* bar = layout.bar(node); bar && bar->backControl && bar->backControl->contains(point))
            target = {nullptr, &node};
    };
    walk(layout, root, layout.bounds, point, visit);
    return target;
}

GraphNode* scrollerAt(const LayoutResult& layout, GraphNode& root, Point point) {
    GraphNode* found = nullptr;
    auto visit = [&](GraphNode& node, Rect clip) {
        if (auto* scroll = layout.scroll(node);
            scroll && clip.contains(point) && scroll->viewport.contains(point))
            found = &node;
    };
    walk(layout, root, layout.bounds, point, visit);
    return found;
}

double scrolledOffset(const LayoutResult& layout, const GraphNode& scroller, double delta) {
    // From the node's own offset: moves made since the last layout add up.
    double now = SwiftUI::scrollOffset(scroller);
    auto* scroll = layout.scroll(scroller);
    if (!scroll) return now;
    return std::clamp(now + delta, 0.0, scroll->maxOffset);
}

} // namespace Layout
