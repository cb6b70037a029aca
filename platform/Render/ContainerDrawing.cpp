#include "DrawingRules.h"

#include <Layout/LayoutEngine.h>
#include <Layout/Metrics.h>
#include <SwiftUI/Button.h>
#include <SwiftUI/List.h>
#include <SwiftUI/NavigationLink.h>
#include <SwiftUI/NavigationView.h>
#include <SwiftUI/ScrollView.h>

#include <cmath>

namespace Render {

using namespace SwiftUI;
using Layout::LayoutEngine;
namespace Metrics = Layout::Metrics;

namespace {

// A page whose content is a list stands on the grouped background.
RGBA pageBackground(const GraphNode* page) {
    while (page) {
        if (page->view().contentAs<ListContent>()) return Palette::groupedBackground;
        auto children = LayoutEngine::contentChildren(*page);
        page = children.size() == 1 ? children.front() : nullptr;
    }
    return Palette::background;
}

// What reaches the safe area's edges reaches on to the screen's edges.
Rect underSafeArea(Rect frame, const Layout::LayoutResult& layout) {
    const Rect &safe = layout.safeBounds, &all = layout.bounds;
    auto near = [](double a, double b) { return std::abs(a - b) < 0.5; };
    double x0 = near(frame.x, safe.x) ? all.x : frame.x, y0 = near(frame.y, safe.y) ? all.y : frame.y;
    double x1 = near(frame.maxX(), safe.maxX()) ? all.maxX() : frame.maxX();
    double y1 = near(frame.maxY(), safe.maxY()) ? all.maxY() : frame.maxY();
    return {x0, y0, x1 - x0, y1 - y0};
}

// The grouped background, the white section, and per row: its highlight while
// pressed, its label, its disclosure chevron and the hairline below it.
void drawList(Builder& b, const GraphNode& node, Rect frame) {
    auto* scroll = b.layout().scroll(node);
    Rect shown = scroll ? scroll->viewport : frame;
    b.add(FillRect{underSafeArea(shown, b.layout()), Palette::groupedBackground});
    b.add(PushClip{shown});
    if (auto* laid = b.layout().list(node))
        b.add(FillRoundedRect{laid->section, Metrics::listCornerRadius, false, Palette::background});
    auto rows = LayoutEngine::contentChildren(node);
    double hairline = 1 / b.scale();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const GraphNode& row = *rows[i];
        const Rect* r = b.layout().frame(row);
        if (!r) continue;
        if (isPressed(row)) b.add(FillRect{*r, Palette::rowHighlight});
        b.node(row);
        if (row.view().contentAs<NavigationLinkContent>()) {
            Layout::Size c = Metrics::disclosureChevron;
            b.add(DrawSymbol{{r->maxX() - Metrics::rowTrailingInset - c.width,
                              r->y + (r->height - c.height) / 2, c.width, c.height},
                             "chevron.right",
                             Palette::disclosure});
        }
        if (i + 1 < rows.size()) {
            auto labels = LayoutEngine::contentChildren(row);
            const Rect* label = labels.empty() ? nullptr : b.layout().frame(*labels.front());
            double x = label ? label->x : r->x + Metrics::rowLeadingInset;
            b.add(StrokeLine{{x, r->maxY() - hairline / 2},
                             {r->maxX(), r->maxY() - hairline / 2},
                             hairline,
                             Palette::separator});
        }
    }
    b.add(PopClip{});
}

// What a scroll view shows is cut to its viewport.
void drawScrollView(Builder& b, const GraphNode& node, Rect frame) {
    auto* scroll = b.layout().scroll(node);
    b.add(PushClip{scroll ? scroll->viewport : frame});
    b.children(node);
    b.add(PopClip{});
}

// The page on screen on its background, which reaches under the status bar,
// the home indicator and the sides of a landscape phone, then the bar: title,
// back control and items.
void drawNavigation(Builder& b, const GraphNode& node, Rect frame) {
    auto pages = LayoutEngine::contentChildren(node);
    const GraphNode* page = pages.empty() ? nullptr : pages.back();
    b.add(FillRect{underSafeArea(frame, b.layout()), pageBackground(page)});
    if (page) b.node(*page);
    auto* bar = b.layout().bar(node);
    if (!bar) return;
    if (bar->title) b.add(DrawText{*bar->title, bar->titleText, {Font::headline, false}, Palette::label});
    if (bar->backControl) {
        b.add(DrawSymbol{bar->backChevron, "chevron.left", Palette::tint});
        b.add(DrawText{bar->backTitle, bar->backText, {Font::body, false}, Palette::tint});
    }
    for (auto& item : navigationBar(node).items)
        b.node(*item.node);
}

} // namespace

void addContainerDrawing(DrawingRules& rules) {
    rules.addContent<ListContent>(drawList);
    rules.addContent<ScrollViewContent>(drawScrollView);
    rules.addContent<NavigationViewContent>(drawNavigation);
}

} // namespace Render
