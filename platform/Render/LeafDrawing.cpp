/*
 * Registers how each leaf kind of view becomes display-list items. Text, images and rounded
 * rectangles are chosen by their content, and a background by its modifier. Each handler gets the
 * builder, the node and the node's laid-out frame. Colours come from b.color(node) unless the view
 * carries a fill of its own.
 */
#include "DrawingRules.h"

#include <Layout/LayoutEngine.h>
#include <SwiftUI/Image.h>
#include <SwiftUI/Modifiers.h>
#include <SwiftUI/RoundedRectangle.h>
#include <SwiftUI/Text.h>

namespace Render {

using namespace SwiftUI;

namespace {

void drawText(Builder& b, const GraphNode& node, Rect frame) {
    const auto& style = b.style(node);
    b.add(DrawText{frame, node.text(), {style.font, style.italic}, b.color(node)});
}

// A system symbol takes the text's colour; an asset shows as it is.
void drawImage(Builder& b, const GraphNode& node, Rect frame) {
    auto* image = node.view().contentAs<ImageContent>();
    if (image->source == ImageContent::Source::systemSymbol)
        b.add(DrawSymbol{frame, image->name, b.color(node)});
    else
        b.add(DrawImage{frame, image->name});
}

// A shape is filled with its fill, or else with the foreground colour.
void drawRoundedRectangle(Builder& b, const GraphNode& node, Rect frame) {
    auto* shape = node.view().contentAs<RoundedRectangleContent>();
    auto* fill = node.view().modifier<FillModifier>();
    b.add(FillRoundedRect{frame, shape->cornerRadius, shape->style == RoundedCornerStyle::continuous,
                          fill ? RGBA::of(fill->color) : b.color(node)});
}

void drawBackground(Builder& b, Layout::Layer layer) {
    // Each view the layer carries is drawn through b.node in carriedBy's order, so a background
    // goes through the same drawing rules as any other view.
    for (auto* carried : Layout::LayoutEngine::carriedBy(layer))
        b.node(*carried);
}

} // namespace

void addLeafDrawing(DrawingRules& rules) {
    rules.addContent<TextContent>(drawText);
    rules.addContent<ImageContent>(drawImage);
    rules.addContent<RoundedRectangleContent>(drawRoundedRectangle);
    rules.addModifier<BackgroundModifier>(drawBackground);
}

} // namespace Render
