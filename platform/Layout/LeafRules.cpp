#include "Rules.h"
#include "Symbols.h"

#include <SwiftUI/Image.h>
#include <SwiftUI/Label.h>
#include <SwiftUI/RoundedRectangle.h>
#include <SwiftUI/Text.h>

namespace Layout {

using namespace SwiftUI;

namespace {
std::optional<double> wrapWidth(std::optional<double> offer) {
    if (offer && std::isfinite(*offer)) return *offer;
    return std::nullopt;
}

// A text's ideal size is one line; offered less width it wraps at word
// boundaries and reports its widest line by all its lines.
Size textSize(LayoutEngine& e, const GraphNode& node, ProposedSize p, Context) {
    const Style& style = e.style(node);
    return e.measureText(node.text(), {style.font, style.italic}, wrapWidth(p.width));
}

// An image is its picture's size; made resizable it takes any size offered.
// A system symbol's picture is sized by the font around it.
Size imageSize(LayoutEngine& e, const GraphNode& node, ProposedSize p, Context) {
    auto* image = node.view().contentAs<ImageContent>();
    Size own;
    if (image->source == ImageContent::Source::systemSymbol) {
        own = symbolSize(image->name, e.style(node).font);
    } else if (auto* images = e.input().images) {
        own = images->assetSize(image->name).value_or(Size{});
    }
    if (!node.view().modifier<ResizableModifier>()) return own;
    return {p.width.value_or(own.width), p.height.value_or(own.height)};
}

// A label is its icon and its title side by side, centred on each other.
Size labelSize(LayoutEngine& e, const GraphNode& node, ProposedSize p, Context) {
    return stackSize(e, LayoutEngine::contentChildren(node),
                     {StackContent::Axis::horizontal, HorizontalAlignment::center, VerticalAlignment::center,
                      Metrics::labelSpacing},
                     p);
}

void labelPlace(LayoutEngine& e, const GraphNode& node, Rect frame, ProposedSize p, Context) {
    stackPlace(e, LayoutEngine::contentChildren(node),
               {StackContent::Axis::horizontal, HorizontalAlignment::center, VerticalAlignment::center,
                Metrics::labelSpacing},
               frame, p);
}

} // namespace

// Shapes and players take what they are offered; their ideal is a small square.
Size flexibleSize(LayoutEngine&, const GraphNode&, ProposedSize p, Context) {
    return {p.width.value_or(Metrics::flexibleIdeal), p.height.value_or(Metrics::flexibleIdeal)};
}

void addLeafRules(LayoutRules& rules) {
    rules.addContent<TextContent>({textSize});
    rules.addContent<ImageContent>({imageSize});
    rules.addContent<RoundedRectangleContent>({flexibleSize});
    rules.addContent<LabelContent>({labelSize, labelPlace});
}

} // namespace Layout
