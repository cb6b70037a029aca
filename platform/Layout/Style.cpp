/*
 * Resolves the style each node inherits. inside caches, per node, the style after all of its
 * modifiers. outside asks the parent what it passes to this node. forChild decides which of the
 * parent's modifiers a child sees, depending on whether the child is carried by a modifier.
 * Resolution recurses up to the root, which starts from a default Style, and buttons, links and
 * navigation links reset the tint for what they contain.
 */
#include "Style.h"

#include <SwiftUI/Button.h>
#include <SwiftUI/Link.h>
#include <SwiftUI/List.h>
#include <SwiftUI/Modifiers.h>
#include <SwiftUI/NavigationLink.h>

namespace Layout {

using namespace SwiftUI;

Color Style::color() const {
    if (foreground) return *foreground;
    // An explicit foreground wins over the tint; otherwise the accent colour when tinted, black
    // when not.
    return tinted ? Color::accentColor : Color::black;
}

namespace {

// Applies the modifiers [from, to) of a view, outermost first, so inner ones win.
Style apply(Style style, const View& view, std::size_t from, std::size_t to) {
    const auto& modifiers = view.modifiers();
    // Walks indices from to−1 down to from, so lower-indexed modifiers are applied last and
    // override; the postfix decrement avoids unsigned wraparound, and from == to applies nothing.
    for (std::size_t i = to; i-- > from;) {
        const ViewModifier* m = modifiers[i].get();
        if (auto* font = dynamic_cast<const FontModifier*>(m))
            style.font = font->font;
        else if (dynamic_cast<const ItalicModifier*>(m))
            style.italic = true;
        else if (auto* color = dynamic_cast<const ForegroundColorModifier*>(m))
            style.foreground = color->color;
    }
    return style;
}

// Plain buttons, links and navigation links outside a list draw their labels
// in the tint; a button style draws its own.
bool tintsLabel(const GraphNode& node) {
    const View& view = node.view();
    if (view.contentAs<ButtonContent>()) return !view.modifier<ButtonStyleModifier>();
    if (view.contentAs<LinkContent>()) return true;
    if (view.contentAs<NavigationLinkContent>())
        return !(node.parent() && node.parent()->view().contentAs<ListContent>());
    return false;
}

} // namespace

Style StyleResolver::outside(const GraphNode& node) {
    return node.parent() ? forChild(*node.parent(), node) : Style{};
}

const Style& StyleResolver::inside(const GraphNode& node) {
    if (auto it = inside_.find(&node); it != inside_.end()) return it->second;
    Style style = apply(outside(node), node.view(), 0, node.view().modifiers().size());
    // References returned from the cache stay valid, as inserting into an unordered_map never
    // invalidates references to its elements.
    return inside_.emplace(&node, style).first->second;
}

Style StyleResolver::forChild(const GraphNode& node, const GraphNode& child) {
    if (auto carrier = child.slot().modifier) {
        // A view carried by modifier k sees only the modifiers after k, laid over what the parent
        // gets from outside, e.g. four modifiers carried by index 1 apply indices 3 then 2.
        return apply(outside(node), node.view(), *carrier + 1, node.view().modifiers().size());
    }
    Style style = inside(node);
    if (node.view().contentAs<ButtonContent>() || node.view().contentAs<LinkContent>() ||
        node.view().contentAs<NavigationLinkContent>())
        style.tinted = tintsLabel(node);
    return style;
}

} // namespace Layout
