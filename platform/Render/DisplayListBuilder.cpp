#include "Builder.h"
#include "DrawingRules.h"

#include <Layout/LayoutEngine.h>
#include <SwiftUI/Button.h>
#include <SwiftUI/Modifiers.h>

namespace Render {

using namespace SwiftUI;

namespace {
// A plain button dims its label while a touch is down on it.
constexpr double pressedPlainButtonOpacity = 0.2;
// Glyphs may reach a little beyond the frame their text measured.
constexpr double inkOverhang = 4;

bool isDimmed(const GraphNode& node) {
    return node.view().contentAs<ButtonContent>() && !node.view().modifier<ButtonStyleModifier>() &&
           isPressed(node);
}
} // namespace

DisplayList buildDisplayList(const GraphNode& root, const Layout::LayoutResult& layout,
                             const ScreenChrome& chrome) {
    DisplayList out;
    out.size = chrome.device.screen;
    out.scale = chrome.device.scale;
    Builder(layout, out).node(root);
    addStatusBar(out, chrome);
    addHomeIndicator(out, chrome);
    return out;
}

Builder::Builder(const Layout::LayoutResult& layout, DisplayList& out)
    : layout_(layout), out_(out), rules_(drawingRules()) {}

void Builder::node(const GraphNode& node) {
    if (node.hidden() || node.view().isEmpty() || !layout_.frame(node)) return;
    bool dimmed = isDimmed(node);
    if (dimmed) {
        Rect f = *layout_.frame(node);
        out_.add(PushOpacity{
            pressedPlainButtonOpacity,
            {f.x - inkOverhang, f.y - inkOverhang, f.width + 2 * inkOverhang, f.height + 2 * inkOverhang}});
    }
    // What outer modifiers put behind the view lies behind what inner ones put.
    for (auto layer = Layout::Layer::outermost(node); !layer.isContent(); layer = layer.inner())
        if (auto draw = rules_.modifier(layer.modifier())) draw(*this, layer);
    auto* content = node.view().content();
    Rect frame = *layout_.frame(Layout::Layer::content(node));
    if (auto draw = content ? rules_.content(*content) : nullptr)
        draw(*this, node, frame);
    else
        children(node);
    if (dimmed) out_.add(PopOpacity{});
}

void Builder::children(const GraphNode& node) {
    for (auto* child : Layout::LayoutEngine::contentChildren(node))
        this->node(*child);
}

} // namespace Render
