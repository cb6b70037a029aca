/*
 * Records a pass's results: per node, a vector of frames indexed by layer level, plus separate
 * maps for scroll, bar and list records. Each lookup returns null for a node that was never
 * recorded.
 */
#include "LayoutResult.h"

namespace Layout {

namespace {
template <class Map> auto* lookup(const Map& map, const SwiftUI::GraphNode& node) {
    auto it = map.find(&node);
    return it == map.end() ? nullptr : &it->second;
}
} // namespace

const Rect* LayoutResult::frame(const SwiftUI::GraphNode& node) const {
    return frame(Layer::outermost(node));
}

const Rect* LayoutResult::frame(Layer layer) const {
    auto* levels = lookup(frames_, *layer.node);
    // A level past the stored vector gives null, like a node that was never recorded.
    return levels && layer.level < levels->size() ? &(*levels)[layer.level] : nullptr;
}

const ScrollLayout* LayoutResult::scroll(const SwiftUI::GraphNode& node) const {
    return lookup(scrolls_, node);
}
const BarLayout* LayoutResult::bar(const SwiftUI::GraphNode& node) const {
    return lookup(bars_, node);
}
const ListLayout* LayoutResult::list(const SwiftUI::GraphNode& node) const {
    return lookup(lists_, node);
}

void LayoutResult::setFrame(Layer layer, Rect frame) {
    auto& levels = frames_[layer.node];
    // One slot per modifier plus the content: a view with 2 modifiers gets 3 slots, level 0 being
    // the content and level 2 the outermost.
    std::size_t count = Layer::outermost(*layer.node).level + 1;
    // Replaces the vector only when the slot count differs, so frames set earlier for the same
    // node stay in place.
    if (levels.size() != count) levels.assign(count, {});
    levels[layer.level] = frame;
}

} // namespace Layout
