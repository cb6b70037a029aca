#include "Builder.h"

#include <Layout/LayoutEngine.h>
#include <SwiftUI/Button.h>
#include <SwiftUI/Image.h>
#include <SwiftUI/List.h>
#include <SwiftUI/Modifiers.h>
#include <SwiftUI/NavigationView.h>
#include <SwiftUI/RoundedRectangle.h>
#include <SwiftUI/ScrollView.h>
#include <SwiftUI/Text.h>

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
    Builder(layout, chrome, out).node(root);
    addStatusBar(out, chrome);
    addHomeIndicator(out, chrome);
    return out;
}

void Builder::node(const GraphNode& node) {
    if (node.hidden() || node.view().isEmpty() || !layout_.frame(node)) return;
    bool dimmed = isDimmed(node);
    if (dimmed) {
        Rect f = *layout_.frame(node);
        out_.add(PushOpacity{
            pressedPlainButtonOpacity,
            {f.x - inkOverhang, f.y - inkOverhang, f.width + 2 * inkOverhang, f.height + 2 * inkOverhang}});
    }
    // Outer backgrounds lie behind inner ones.
    const auto& modifiers = node.view().modifiers();
    for (std::size_t i = modifiers.size(); i-- > 0;)
        if (dynamic_cast<const BackgroundModifier*>(modifiers[i].get()))
            for (auto* carried : Layout::LayoutEngine::carriedBy(node, i))
                this->node(*carried);
    content(node, *layout_.frame(node, 0));
    if (dimmed) out_.add(PopOpacity{});
}

void Builder::children(const GraphNode& node) {
    for (auto* child : Layout::LayoutEngine::contentChildren(node))
        this->node(*child);
}

void Builder::content(const GraphNode& node, Rect frame) {
    const View& view = node.view();
    if (view.contentAs<TextContent>()) {
        const auto& style = styles_.inside(node);
        out_.add(DrawText{frame, node.text(), {style.font, style.italic}, color(node)});
    } else if (auto* image = view.contentAs<ImageContent>()) {
        if (image->source == ImageContent::Source::systemSymbol)
            out_.add(DrawSymbol{frame, image->name, color(node)});
        else
            out_.add(DrawImage{frame, image->name});
    } else if (auto* shape = view.contentAs<RoundedRectangleContent>()) {
        auto* fill = view.modifier<FillModifier>();
        out_.add(FillRoundedRect{frame, shape->cornerRadius, shape->style == RoundedCornerStyle::continuous,
                                 fill ? RGBA::of(fill->color) : color(node)});
    } else if (view.type() == "VideoPlayer") {
        videoPlayer(node, frame);
    } else if (view.contentAs<ListContent>()) {
        list(node, frame);
    } else if (view.contentAs<ScrollViewContent>()) {
        auto* scroll = layout_.scroll(node);
        out_.add(PushClip{scroll ? scroll->viewport : frame});
        children(node);
        out_.add(PopClip{});
    } else if (view.contentAs<NavigationViewContent>()) {
        navigation(node, frame);
    } else {
        children(node);
    }
}

} // namespace Render
