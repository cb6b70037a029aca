#include "Builder.h"

#include <AVKit/VideoPlayer.h>
#include <Layout/LayoutEngine.h>
#include <Layout/Metrics.h>
#include <SwiftUI/Button.h>
#include <SwiftUI/List.h>
#include <SwiftUI/NavigationLink.h>
#include <SwiftUI/NavigationView.h>

#include <cmath>

namespace Render {

using namespace SwiftUI;
using Layout::LayoutEngine;
namespace Metrics = Layout::Metrics;

namespace {

const RGBA playerFrame = RGBA::bytes(20, 20, 22);
const RGBA playControl = RGBA::bytes(255, 255, 255, 0.85);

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

} // namespace

// The grouped background, the white section, and per row: its highlight while
// pressed, its label, its disclosure chevron and the hairline below it.
void Builder::list(const GraphNode& node, Rect frame) {
    auto* scroll = layout_.scroll(node);
    Rect shown = scroll ? scroll->viewport : frame;
    out_.add(FillRect{underSafeArea(shown, layout_), Palette::groupedBackground});
    out_.add(PushClip{shown});
    if (auto* laid = layout_.list(node))
        out_.add(FillRoundedRect{laid->section, Metrics::listCornerRadius, false, Palette::background});
    auto rows = LayoutEngine::contentChildren(node);
    double hairline = 1 / out_.scale;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const GraphNode& row = *rows[i];
        const Rect* r = layout_.frame(row);
        if (!r) continue;
        if (isPressed(row)) out_.add(FillRect{*r, Palette::rowHighlight});
        this->node(row);
        if (row.view().contentAs<NavigationLinkContent>()) {
            Layout::Size c = Metrics::disclosureChevron;
            out_.add(DrawSymbol{{r->maxX() - Metrics::rowTrailingInset - c.width,
                                 r->y + (r->height - c.height) / 2, c.width, c.height},
                                "chevron.right",
                                Palette::disclosure});
        }
        if (i + 1 < rows.size()) {
            auto labels = LayoutEngine::contentChildren(row);
            const Rect* label = labels.empty() ? nullptr : layout_.frame(*labels.front());
            double x = label ? label->x : r->x + Metrics::rowLeadingInset;
            out_.add(StrokeLine{{x, r->maxY() - hairline / 2},
                                {r->maxX(), r->maxY() - hairline / 2},
                                hairline,
                                Palette::separator});
        }
    }
    out_.add(PopClip{});
}

// The page on screen on its background, which reaches under the status bar,
// the home indicator and the sides of a landscape phone, then the bar: title,
// back control and items.
void Builder::navigation(const GraphNode& node, Rect frame) {
    auto pages = LayoutEngine::contentChildren(node);
    const GraphNode* page = pages.empty() ? nullptr : pages.back();
    out_.add(FillRect{underSafeArea(frame, layout_), pageBackground(page)});
    if (page) this->node(*page);
    auto* bar = layout_.bar(node);
    if (!bar) return;
    if (bar->title) out_.add(DrawText{*bar->title, bar->titleText, {Font::headline, false}, Palette::label});
    if (bar->backControl) {
        out_.add(DrawSymbol{bar->backChevron, "chevron.left", Palette::tint});
        out_.add(DrawText{bar->backTitle, bar->backText, {Font::body, false}, Palette::tint});
    }
    for (auto& item : navigationBar(node).items)
        this->node(*item.node);
}

// A dark frame with the player's round control: play while paused, pause while playing.
void Builder::videoPlayer(const GraphNode& node, Rect frame) {
    out_.add(FillRect{frame, playerFrame});
    auto* content = node.view().contentAs<VideoPlayerContent>();
    bool playing = content && content->player && content->player->isPlaying();
    for (auto* control : LayoutEngine::contentChildren(node)) {
        const Rect* r = layout_.frame(*control);
        if (!r) continue;
        out_.add(FillRoundedRect{*r, r->width / 2, false, playControl});
        double inset = r->width * 0.3;
        out_.add(DrawSymbol{{r->x + inset, r->y + inset, r->width - 2 * inset, r->height - 2 * inset},
                            playing ? "pause.fill" : "play.fill",
                            playerFrame});
    }
}

} // namespace Render
