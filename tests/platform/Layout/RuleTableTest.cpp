// A view and a modifier of this file's own, added to the rule tables as a
// library adds its views: the engine reaches them by their type alone, and
// falls back to the wrapper and pass-through rules for types with no entry.
#include "LayoutFixture.h"

#include <Layout/LayoutRules.h>
#include <SwiftUI/Text.h>

#include <gtest/gtest.h>

using namespace SwiftUI;
using Layout::LayoutEngine;
using Layout::ProposedSize;
using Layout::Rect;
using Layout::Size;

namespace {

const ProposedSize ideal{};

// A 30-point square with what it holds centred in it.
struct BadgeContent : ViewContent {};
View Badge(View inside) {
    return View("Badge", std::make_shared<BadgeContent>(), {std::move(inside)});
}
Size badgeSize(LayoutEngine&, const GraphNode&, ProposedSize, Layout::Context) {
    return {30, 30};
}
void badgePlace(LayoutEngine& e, const GraphNode& node, Rect frame, ProposedSize, Layout::Context) {
    for (auto* child : LayoutEngine::contentChildren(node))
        e.place(*child, Layout::aligned(frame, e.size(*child, ideal), Alignment::center), ideal);
}

// Two points of room on every side of the view inside.
struct OutlineModifier : ViewModifier {
    std::string name() const override { return "outline"; }
};
Size outlineSize(LayoutEngine& e, Layout::Layer layer, ProposedSize p, Layout::Context c) {
    Size s = e.size(layer.inner(), p, c);
    return {s.width + 4, s.height + 4};
}
void outlinePlace(LayoutEngine& e, Layout::Layer layer, Rect frame, ProposedSize p, Layout::Context c) {
    e.place(layer.inner(), {frame.x + 2, frame.y + 2}, p, c);
}

struct UnlistedContent : ViewContent {};
struct UnlistedModifier : ViewModifier {
    std::string name() const override { return "unlisted"; }
};

void addTestRules() {
    static const bool added = [] {
        Layout::layoutRules().addContent<BadgeContent>({badgeSize, badgePlace});
        Layout::layoutRules().addModifier<OutlineModifier>({outlineSize, outlinePlace});
        return true;
    }();
    (void)added;
}

TEST(RuleTable, AViewAndAModifierAddedByTypeAreLaidOutByTheirRules) {
    addTestRules();
    LaidOut laid(Badge(Text("a")).modifier(std::make_shared<OutlineModifier>()), ideal);
    EXPECT_EQ(laid.rootSize(), (Size{34, 34}));
    EXPECT_EQ(laid.frame("@0"), (Rect{2, 2, 30, 30}));
    EXPECT_EQ(laid.frame("0"), (Rect{12, 6, 10, 22}));
}

TEST(RuleTable, TypesWithoutAnEntryWrapTheirChildrenAndPassProposalsThrough) {
    View unlisted("Unlisted", std::make_shared<UnlistedContent>(), {Text("ab"), Text("c")});
    LaidOut laid(unlisted.modifier(std::make_shared<UnlistedModifier>()), ideal);
    EXPECT_EQ(laid.rootSize(), (Size{20, 52})); // stacked as in a VStack
    EXPECT_EQ(laid.frame("@0"), (Rect{0, 0, 20, 52}));
    EXPECT_EQ(laid.frame("1"), (Rect{5, 30, 10, 22}));
}

} // namespace
