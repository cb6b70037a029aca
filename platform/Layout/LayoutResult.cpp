#include "LayoutResult.h"

namespace Layout {

namespace {
template <class Map> auto* lookup(const Map& map, const SwiftUI::GraphNode& node) {
    auto it = map.find(&node);
    return it == map.end() ? nullptr : &it->second;
}
} // namespace

const Rect* LayoutResult::frame(const SwiftUI::GraphNode& node) const {
    return frame(node, node.view().modifiers().size());
}

const Rect* LayoutResult::frame(const SwiftUI::GraphNode& node, std::size_t level) const {
    auto* levels = lookup(frames_, node);
    return levels && level < levels->size() ? &(*levels)[level] : nullptr;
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

void LayoutResult::setFrame(const SwiftUI::GraphNode& node, std::size_t level, Rect frame) {
    auto& levels = frames_[&node];
    if (levels.size() != node.view().modifiers().size() + 1)
        levels.assign(node.view().modifiers().size() + 1, {});
    levels[level] = frame;
}

} // namespace Layout
