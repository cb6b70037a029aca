#include "LayoutEngine.h"
#include "Rules.h"

#include <SwiftUI/Button.h>
#include <SwiftUI/Image.h>
#include <SwiftUI/Label.h>
#include <SwiftUI/List.h>
#include <SwiftUI/NavigationView.h>
#include <SwiftUI/RoundedRectangle.h>
#include <SwiftUI/ScrollView.h>
#include <SwiftUI/Spacer.h>
#include <SwiftUI/Text.h>

#include <bit>
#include <functional>

namespace Layout {

using namespace SwiftUI;

namespace {
double encode(std::optional<double> v) {
    return v ? *v : -1;
}

// The player stands in AVKit, above this library: it is known by its type name.
bool isVideoPlayer(const GraphNode& node) {
    return node.view().type() == "VideoPlayer";
}
} // namespace

std::size_t LayoutEngine::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.node);
    for (std::uint64_t part :
         {static_cast<std::uint64_t>(k.level), std::bit_cast<std::uint64_t>(k.width),
          std::bit_cast<std::uint64_t>(k.height), static_cast<std::uint64_t>(k.axis + 1)})
        h ^= std::hash<std::uint64_t>()(part) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

std::vector<const GraphNode*> LayoutEngine::contentChildren(const GraphNode& node) {
    std::vector<const GraphNode*> out;
    for (auto& child : node.children())
        if (child->tag() < 0 && !child->hidden() && !child->view().isEmpty()) out.push_back(child.get());
    return out;
}

std::vector<const GraphNode*> LayoutEngine::carriedBy(const GraphNode& node, std::size_t index) {
    std::vector<const GraphNode*> out;
    for (auto& child : node.children())
        if (child->tag() == static_cast<int>(index) && !child->view().isEmpty()) out.push_back(child.get());
    return out;
}

Size LayoutEngine::measureText(std::string_view text, const TextStyle& style, std::optional<double> width) {
    return input_.text ? input_.text->measure(text, style, width) : Size{};
}

void LayoutEngine::run(const GraphNode& root) {
    Rect safe = inset(input_.bounds, input_.safeArea);
    result_.bounds = input_.bounds;
    result_.safeBounds = safe;
    // The root is offered the safe area and centred in it.
    ProposedSize proposal = ProposedSize::exactly(safe.size());
    Size s = size(root, proposal);
    place(root, aligned(safe, s, Alignment::center), proposal);
}

Size LayoutEngine::size(const GraphNode& node, std::size_t level, ProposedSize p, Context c) {
    Key key{&node, level, encode(p.width), encode(p.height),
            c.stackAxis ? static_cast<int>(*c.stackAxis) : -1};
    if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    Size s = level == 0 ? contentSize(node, p, c) : modifierSize(node, level, p, c);
    sizes_.emplace(key, s);
    return s;
}

void LayoutEngine::place(const GraphNode& node, std::size_t level, Point origin, ProposedSize p, Context c) {
    Size s = size(node, level, p, c);
    Rect frame{origin.x, origin.y, s.width, s.height};
    result_.setFrame(node, level, frame);
    if (level == 0)
        placeContent(node, frame, p, c);
    else
        placeModifier(node, level, frame, p, c);
}

Size LayoutEngine::contentSize(const GraphNode& node, ProposedSize p, Context c) {
    const View& view = node.view();
    if (view.isEmpty()) return {};
    if (auto* stack = view.contentAs<StackContent>())
        return stackSize(*this, contentChildren(node),
                         {stack->axis, stack->horizontalAlignment, stack->verticalAlignment,
                          stack->spacing.value_or(Metrics::stackSpacing)},
                         p);
    if (view.contentAs<TextContent>()) return textSize(*this, node, p);
    if (view.contentAs<ImageContent>()) return imageSize(*this, node, p);
    if (view.contentAs<SpacerContent>()) return spacerSize(node, p, c);
    if (view.contentAs<RoundedRectangleContent>() || isVideoPlayer(node)) return flexibleSize(p);
    if (view.contentAs<LabelContent>()) return labelSize(*this, node, p);
    if (view.contentAs<ScrollViewContent>()) return scrollSize(*this, node, p);
    if (view.contentAs<ListContent>()) return listSize(*this, node, p);
    if (view.contentAs<NavigationViewContent>()) return navigationSize(*this, node, p);
    // Views of the app's own, buttons, links and other wrappers are as big as
    // what they hold; several children stand as in a VStack.
    auto children = contentChildren(node);
    if (children.size() == 1) return size(*children.front(), p, c);
    return stackSize(*this, children, StackArrangement{}, p);
}

void LayoutEngine::placeContent(const GraphNode& node, Rect frame, ProposedSize p, Context c) {
    const View& view = node.view();
    if (auto* stack = view.contentAs<StackContent>())
        return stackPlace(*this, contentChildren(node),
                          {stack->axis, stack->horizontalAlignment, stack->verticalAlignment,
                           stack->spacing.value_or(Metrics::stackSpacing)},
                          frame, p);
    if (view.contentAs<TextContent>() || view.contentAs<ImageContent>() || view.contentAs<SpacerContent>() ||
        view.contentAs<RoundedRectangleContent>())
        return;
    if (isVideoPlayer(node)) return videoPlayerPlace(*this, node, frame);
    if (view.contentAs<LabelContent>()) return labelPlace(*this, node, frame, p);
    if (view.contentAs<ScrollViewContent>()) return scrollPlace(*this, node, frame);
    if (view.contentAs<ListContent>()) return listPlace(*this, node, frame);
    if (view.contentAs<NavigationViewContent>()) return navigationPlace(*this, node, frame);
    auto children = contentChildren(node);
    if (children.size() == 1) return place(*children.front(), frame.origin(), p, c);
    stackPlace(*this, children, StackArrangement{}, frame, p);
}

Size LayoutEngine::modifierSize(const GraphNode& node, std::size_t level, ProposedSize p, Context c) {
    const ViewModifier* m = node.view().modifiers()[level - 1].get();
    if (auto* padding = dynamic_cast<const PaddingModifier*>(m))
        return paddingSize(*this, node, level, *padding, p, c);
    if (auto* frame = dynamic_cast<const FrameModifier*>(m))
        return frameSize(*this, node, level, *frame, p, c);
    if (auto* ratio = dynamic_cast<const AspectRatioModifier*>(m))
        return size(node, level - 1, aspectRatioProposal(*this, node, level, *ratio, p, c), c);
    // A background is as big as the view it stands behind; the other
    // modifiers (font, colour, toolbar, ...) leave the size alone.
    return size(node, level - 1, p, c);
}

void LayoutEngine::placeModifier(const GraphNode& node, std::size_t level, Rect frame, ProposedSize p,
                                 Context c) {
    const ViewModifier* m = node.view().modifiers()[level - 1].get();
    if (auto* padding = dynamic_cast<const PaddingModifier*>(m))
        return paddingPlace(*this, node, level, *padding, frame, p, c);
    if (auto* f = dynamic_cast<const FrameModifier*>(m))
        return framePlace(*this, node, level, *f, frame, p, c);
    if (auto* ratio = dynamic_cast<const AspectRatioModifier*>(m))
        return place(node, level - 1, frame.origin(), aspectRatioProposal(*this, node, level, *ratio, p, c),
                     c);
    place(node, level - 1, frame.origin(), p, c);
    if (auto* background = dynamic_cast<const BackgroundModifier*>(m))
        backgroundPlace(*this, node, level, *background, frame);
}

LayoutInput screenInput(const DeviceMetrics& device, const TextMeasurer& text, const ImageMeasurer* images) {
    return {.bounds = {0, 0, device.screen.width, device.screen.height},
            .safeArea = device.safeArea,
            .navigationBarHeight = device.navigationBarHeight,
            .text = &text,
            .images = images};
}

LayoutResult layOut(const GraphNode& root, const LayoutInput& input) {
    LayoutResult result;
    LayoutEngine engine(input, result);
    engine.run(root);
    return result;
}

} // namespace Layout
