#include "Rules.h"

#include <SwiftUI/Button.h>
#include <SwiftUI/Link.h>
#include <SwiftUI/List.h>
#include <SwiftUI/NavigationLink.h>
#include <SwiftUI/ScrollView.h>

#include <algorithm>
#include <cmath>

namespace Layout {

using namespace SwiftUI;

namespace {

bool isVertical(const GraphNode& node) {
    auto* scroll = node.view().contentAs<ScrollViewContent>();
    return !scroll || scroll->axis == SwiftUI::Axis::vertical;
}

// A vertical scroller that reaches the bottom of the safe area shows its
// content on down to the screen's edge, under the home indicator; scrolled
// to its end, the content's end rests on the safe area.
double underHomeIndicator(LayoutEngine& e, Rect frame) {
    const LayoutResult& r = e.result();
    if (std::abs(frame.maxY() - r.safeBounds.maxY()) > 0.5) return 0;
    return std::max(0.0, r.bounds.maxY() - frame.maxY());
}

ScrollLayout scrolled(LayoutEngine& e, const GraphNode& node, Rect frame, double contentLength,
                      bool vertical) {
    ScrollLayout out{frame, contentLength, 0, 0};
    if (vertical) out.viewport.height += underHomeIndicator(e, frame);
    out.maxOffset = std::max(0.0, contentLength - (vertical ? frame.height : frame.width));
    out.offset = std::clamp(scrollOffset(node), 0.0, out.maxOffset);
    return out;
}

// A row that is a control (a navigation link) is as wide as the section and
// answers touches over all of it; its label sits inside the row's insets.
bool isRowControl(const GraphNode& row) {
    return row.view().contentAs<NavigationLinkContent>() || row.view().contentAs<ButtonContent>() ||
           row.view().contentAs<LinkContent>();
}

double rowLabelWidth(double sectionWidth) {
    return std::max(0.0, sectionWidth - Metrics::rowLeadingInset - Metrics::rowTrailingInset -
                             Metrics::disclosureChevron.width - Metrics::disclosureGap);
}

const GraphNode& rowLabel(const GraphNode& row) {
    auto children = LayoutEngine::contentChildren(row);
    return isRowControl(row) && children.size() == 1 ? *children.front() : row;
}

double rowHeight(double labelHeight) {
    return std::max(Metrics::rowMinHeight, labelHeight + 2 * Metrics::rowVerticalInset);
}

double listContentHeight(LayoutEngine& e, const GraphNode& node, double sectionWidth) {
    double height = Metrics::listTopMargin + Metrics::listBottomMargin;
    for (auto* row : LayoutEngine::contentChildren(node))
        height += rowHeight(e.size(rowLabel(*row), {rowLabelWidth(sectionWidth), std::nullopt}).height);
    return height;
}

// A scroll view offers its content its own width (or height) and no length
// along its axis, so the content takes its ideal length; it takes the whole
// proposal itself and shows the content moved back by its offset.
struct ScrolledContent {
    ProposedSize offer;
    Size size;
};

ScrolledContent scrolledContent(LayoutEngine& e, const GraphNode& node, std::optional<double> width,
                                std::optional<double> height) {
    auto children = LayoutEngine::contentChildren(node);
    ProposedSize offer =
        isVertical(node) ? ProposedSize{width, std::nullopt} : ProposedSize{std::nullopt, height};
    return {offer, children.empty() ? Size{} : e.size(*children.front(), offer)};
}

Size scrollSize(LayoutEngine& e, const GraphNode& node, ProposedSize p, Context) {
    Size content = scrolledContent(e, node, p.width, p.height).size;
    return {p.width.value_or(content.width), p.height.value_or(content.height)};
}

void scrollPlace(LayoutEngine& e, const GraphNode& node, Rect frame, ProposedSize, Context) {
    auto children = LayoutEngine::contentChildren(node);
    bool vertical = isVertical(node);
    auto [offer, content] = scrolledContent(e, node, frame.width, frame.height);
    ScrollLayout scroll = scrolled(e, node, frame, vertical ? content.height : content.width, vertical);
    e.result().setScroll(node, scroll);
    if (children.empty()) return;
    // Across the axis the content is centred.
    Point origin = vertical ? Point{frame.x + (frame.width - content.width) / 2, frame.y - scroll.offset}
                            : Point{frame.x - scroll.offset, frame.y + (frame.height - content.height) / 2};
    e.place(*children.front(), origin, offer);
}

// The inset-grouped list: one white rounded section inset from the sides, a
// row per child at least 44 high, on the grouped background; it scrolls.
Size listSize(LayoutEngine& e, const GraphNode& node, ProposedSize p, Context) {
    double width = 0;
    if (p.width) {
        width = *p.width;
    } else {
        for (auto* row : LayoutEngine::contentChildren(node))
            width = std::max(width, e.size(rowLabel(*row), ProposedSize::ideal()).width);
        width += Metrics::rowLeadingInset + Metrics::rowTrailingInset + Metrics::disclosureChevron.width +
                 Metrics::disclosureGap + 2 * Metrics::listMargin;
    }
    double height = p.height ? *p.height : listContentHeight(e, node, width - 2 * Metrics::listMargin);
    return {width, height};
}

void listPlace(LayoutEngine& e, const GraphNode& node, Rect frame, ProposedSize, Context) {
    double sectionWidth = std::max(0.0, frame.width - 2 * Metrics::listMargin);
    ScrollLayout scroll = scrolled(e, node, frame, listContentHeight(e, node, sectionWidth), true);
    e.result().setScroll(node, scroll);
    double x = frame.x + Metrics::listMargin;
    double y = frame.y + Metrics::listTopMargin - scroll.offset;
    Rect section{x, y, sectionWidth, 0};
    ProposedSize labelOffer{rowLabelWidth(sectionWidth), std::nullopt};
    for (auto* row : LayoutEngine::contentChildren(node)) {
        const GraphNode& label = rowLabel(*row);
        Size s = e.size(label, labelOffer);
        double height = rowHeight(s.height);
        e.place(label, {x + Metrics::rowLeadingInset, y + (height - s.height) / 2}, labelOffer);
        if (&label != row)
            for (std::size_t level = 0; level <= Layer::outermost(*row).level; ++level)
                e.result().setFrame({row, level}, {x, y, sectionWidth, height});
        y += height;
    }
    section.height = y - section.y;
    e.result().setList(node, {section});
}

} // namespace

void addContainerRules(LayoutRules& rules) {
    rules.addContent<ScrollViewContent>({scrollSize, scrollPlace});
    rules.addContent<ListContent>({listSize, listPlace});
}

} // namespace Layout
