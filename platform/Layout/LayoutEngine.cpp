/*
 * Runs one layout pass. layOut gives a new engine an empty result, and run sizes the root for the
 * safe area and then places it. size caches each answer per layer, proposal and stack axis. place
 * asks size again, records the frame, then lets the rule place what lies inside. sizeByRule and
 * placeByRule choose the rule: a modifier layer uses its rule or passes through to the layer
 * inside it, and content uses its type's rule or is treated as a wrapper.
 */
#include "LayoutEngine.h"
#include "LayoutRules.h"
#include "Rules.h"

#include <bit>
#include <functional>

namespace Layout {

using namespace SwiftUI;

namespace {
// A missing length becomes -1 so it fits the key's double field, while zero (minimum) and infinity
// (maximum) keep their own values and get their own cache entries.
double encode(std::optional<double> v) {
    return v ? *v : -1;
}
} // namespace

LayoutEngine::LayoutEngine(const LayoutInput& input, LayoutResult& result)
    : input_(input), result_(result), rules_(layoutRules()) {}

// Mixes the node pointer with the level, the exact bit patterns of both proposed lengths and axis
// + 1 (so "not in a stack", -1, hashes as 0), one part at a time with the golden-ratio constant.
std::size_t LayoutEngine::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.layer.node);
    for (std::uint64_t part :
         {static_cast<std::uint64_t>(k.layer.level), std::bit_cast<std::uint64_t>(k.width),
          std::bit_cast<std::uint64_t>(k.height), static_cast<std::uint64_t>(k.axis + 1)})
        h ^= std::hash<std::uint64_t>()(part) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

// Leaves out hidden and empty children and those that sit in a modifier's slot rather than the
// content.
std::vector<const GraphNode*> LayoutEngine::contentChildren(const GraphNode& node) {
    std::vector<const GraphNode*> out;
    for (auto& child : node.children())
        if (child->slot().isContent() && !child->hidden() && !child->view().isEmpty())
            out.push_back(child.get());
    return out;
}

// Only children in the slot of this modifier's index count; empty views are skipped.
std::vector<const GraphNode*> LayoutEngine::carriedBy(Layer modifierLayer) {
    std::vector<const GraphNode*> out;
    for (auto& child : modifierLayer.node->children())
        if (child->slot().isCarriedBy(modifierLayer.modifierIndex()) && !child->view().isEmpty())
            out.push_back(child.get());
    return out;
}

Size LayoutEngine::measureText(std::string_view text, const TextStyle& style, std::optional<double> width) {
    // With no text measurer, every text measures as zero by zero.
    return input_.text ? input_.text->measure(text, style, width) : Size{};
}

void LayoutEngine::run(const GraphNode& root) {
    Rect safe = inset(input_.bounds, input_.safeArea);
    result_.bounds = input_.bounds;
    result_.safeBounds = safe;
    // The root is offered the safe area and centred in it.
    ProposedSize proposal = ProposedSize::exactly(safe.size());
    // Sizing with the same proposal that place uses means place finds this answer in the cache.
    Size s = size(root, proposal);
    place(root, aligned(safe, s, Alignment::center), proposal);
}

Size LayoutEngine::size(Layer layer, ProposedSize p, Context c) {
    Key key{layer, encode(p.width), encode(p.height), c.stackAxis ? static_cast<int>(*c.stackAxis) : -1};
    if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    // The answer is stored only after the rule returns, since the rule may call size for inner
    // layers and children while computing it.
    Size s = sizeByRule(layer, p, c);
    sizes_.emplace(key, s);
    return s;
}

void LayoutEngine::place(Layer layer, Point origin, ProposedSize p, Context c) {
    // The same key as the sizing call, so this is normally a cache hit; the frame is this layer's
    // own, before children are placed inside it.
    Size s = size(layer, p, c);
    Rect frame{origin.x, origin.y, s.width, s.height};
    result_.setFrame(layer, frame);
    placeByRule(layer, frame, p, c);
}

Size LayoutEngine::sizeByRule(Layer layer, ProposedSize p, Context c) {
    const GraphNode& node = *layer.node;
    if (!layer.isContent()) {
        auto* rule = rules_.modifier(layer.modifier());
        if (rule && rule->size) return rule->size(*this, layer, p, c);
        // A modifier with no rule, or no size function, passes the proposal and context straight
        // to the layer it wraps.
        return size(layer.inner(), p, c);
    }
    if (node.view().isEmpty()) return {};
    auto* content = node.view().content();
    if (auto* rule = content ? rules_.content(*content) : nullptr) return rule->size(*this, node, p, c);
    // Views of the app's own, buttons, links and other wrappers are as big as
    // what they hold; several children stand as in a VStack.
    auto children = contentChildren(node);
    // A single child gets the wrapper's proposal and context unchanged, so the wrapper is exactly
    // its size.
    if (children.size() == 1) return size(*children.front(), p, c);
    return stackSize(*this, children, StackArrangement{}, p);
}

void LayoutEngine::placeByRule(Layer layer, Rect frame, ProposedSize p, Context c) {
    const GraphNode& node = *layer.node;
    if (!layer.isContent()) {
        auto* rule = rules_.modifier(layer.modifier());
        if (rule && rule->place) return rule->place(*this, layer, frame, p, c);
        return place(layer.inner(), frame.origin(), p, c);
    }
    auto* content = node.view().content();
    if (auto* rule = content ? rules_.content(*content) : nullptr) {
        // A rule with no place function has nothing inside to place.
        if (rule->place) rule->place(*this, node, frame, p, c);
        return;
    }
    auto children = contentChildren(node);
    if (children.size() == 1) return place(*children.front(), frame.origin(), p, c);
    stackPlace(*this, children, StackArrangement{}, frame, p);
}

LayoutInput screenInput(const DeviceMetrics& device, const TextMeasurer& text, const ImageMeasurer* images) {
    return {.bounds = {0, 0, device.screen.width, device.screen.height},
            .safeArea = device.safeArea,
            .navigationBarHeight = device.navigationBarHeight,
            .text = &text,
            .images = images};
}

LayoutResult layOut(const GraphNode& root, const LayoutInput& input) {
    // Each call builds a new engine, so the size cache never carries over between passes.
    LayoutResult result;
    LayoutEngine engine(input, result);
    engine.run(root);
    return result;
}

} // namespace Layout
