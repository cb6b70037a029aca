/*
 * Lays out a navigation view. The size rule gives the top page whatever height is left after the
 * navigation bar. The place rule centres that page below the bar, then fills the bar with an
 * optional back control, the leading and trailing items and a centred title, and records all that
 * bar geometry in the result for the node. Items are placed by threading an x cursor through
 * placeBack and placeItem: leading items move rightward from the left inset, all others leftward
 * from the right inset.
 */
#include "Rules.h"

#include <SwiftUI/NavigationView.h>

namespace Layout {

using namespace SwiftUI;

namespace {

const GraphNode* topPage(const GraphNode& node) {
    auto pages = LayoutEngine::contentChildren(node);
    // The last content child is the page on top; with no children there is no page and only the
    // bar is laid out.
    return pages.empty() ? nullptr : pages.back();
}

// Bar items sit at their ideal size, centred on the bar's height.
double placeItem(LayoutEngine& e, const GraphNode& item, Rect bar, double x, bool fromTrailing) {
    Size s = e.size(item, ProposedSize::ideal());
    double left = fromTrailing ? x - s.width : x;
    e.place(item, {left, bar.y + (bar.height - s.height) / 2}, ProposedSize::ideal());
    // Returns the next cursor. For trailing items it steps left past the spacing, e.g. x 390,
    // width 30, spacing 8 gives left 360 and next cursor 352.
    return fromTrailing ? left - Metrics::barItemSpacing : left + s.width + Metrics::barItemSpacing;
}

// The back control: a chevron, then the previous page's title in the bar's text.
double placeBack(LayoutEngine& e, const NavigationBar& bar, BarLayout& out) {
    Rect r = out.bar;
    TextStyle style{Font::body, false};
    Size title = e.measureText(bar.backTitle, style, std::nullopt);
    Size chevron = Metrics::backChevron;
    double x = r.x + Metrics::backChevronInset;
    out.backChevron = {x, r.y + (r.height - chevron.height) / 2, chevron.width, chevron.height};
    x += chevron.width + Metrics::backChevronGap;
    out.backTitle = {x, r.y + (r.height - title.height) / 2, title.width, title.height};
    out.backText = bar.backTitle;
    // The control's rect runs from the bar's left edge to the end of the title, at the bar's full
    // height.
    out.backControl = Rect{r.x, r.y, out.backTitle.maxX() - r.x, r.height};
    return out.backControl->maxX() + Metrics::barItemSpacing;
}

// A navigation view takes what it is offered: its bar on top, the page on
// screen below it.
Size navigationSize(LayoutEngine& e, const GraphNode& node, ProposedSize p, Context) {
    // A proposal fixed in both directions is taken as is, without measuring the page.
    if (p.width && p.height) return {*p.width, *p.height};
    double bar = e.input().navigationBarHeight;
    const GraphNode* page = topPage(node);
    ProposedSize offer{p.width,
                       p.height ? std::optional<double>(std::max(0.0, *p.height - bar)) : std::nullopt};
    Size s = page ? e.size(*page, offer) : Size{};
    // Unproposed dimensions come from the page, e.g. width none, height 600, bar 44: the page is
    // offered (none, 556) and the view answers (page width, 600).
    return {p.width.value_or(s.width), p.height.value_or(s.height + bar)};
}

void navigationPlace(LayoutEngine& e, const GraphNode& node, Rect frame, ProposedSize, Context) {
    // The bar is clipped to the frame so the rest below it never gets a negative height.
    double barHeight = std::min(e.input().navigationBarHeight, frame.height);
    BarLayout out;
    out.bar = {frame.x, frame.y, frame.width, barHeight};
    // The page is offered the rest and centred in it.
    if (const GraphNode* page = topPage(node)) {
        Rect rest{frame.x, frame.y + barHeight, frame.width, frame.height - barHeight};
        ProposedSize offer = ProposedSize::exactly(rest.size());
        e.place(*page, aligned(rest, e.size(*page, offer), Alignment::center), offer);
    }

    NavigationBar bar = navigationBar(node);
    double leading = frame.x + Metrics::barItemInset;
    // With a back control, leading items start after it instead of at the inset.
    if (bar.hasBackControl) leading = placeBack(e, bar, out);
    double trailing = frame.maxX() - Metrics::barItemInset;
    for (auto& item : bar.items) {
        if (item.placement == ToolbarItemPlacement::navigationBarLeading)
            leading = placeItem(e, *item.node, out.bar, leading, false);
        else
            trailing = placeItem(e, *item.node, out.bar, trailing, true);
    }
    // The title is centred on the whole frame width, independent of where the items ended up.
    if (bar.title && !bar.title->empty()) {
        Size s = e.measureText(*bar.title, {Font::headline, false}, std::nullopt);
        out.title = Rect{frame.x + (frame.width - s.width) / 2, frame.y + (barHeight - s.height) / 2, s.width,
                         s.height};
        out.titleText = *bar.title;
    }
    e.result().setBar(node, std::move(out));
}

} // namespace

void addNavigationRules(LayoutRules& rules) {
    rules.addContent<NavigationViewContent>({navigationSize, navigationPlace});
}

} // namespace Layout
