#include "PlayerRules.h"
#include "VideoPlayer.h"

#include <Layout/LayoutRules.h>
#include <Render/DrawingRules.h>

namespace AVKit {

using SwiftUI::GraphNode;

namespace {

constexpr double playControlDiameter = 60; // (chosen)
const Render::RGBA playerFrame = Render::RGBA::bytes(20, 20, 22);
const Render::RGBA playControl = Render::RGBA::bytes(255, 255, 255, 0.85);

// The player takes the size it is offered; its own control sits in its middle.
void placePlayer(Layout::LayoutEngine& e, const GraphNode& node, Layout::Rect frame, Layout::ProposedSize,
                 Layout::Context) {
    double d = playControlDiameter;
    for (auto* control : Layout::LayoutEngine::contentChildren(node)) {
        Layout::Point at = Layout::aligned(frame, {d, d}, SwiftUI::Alignment::center);
        e.place(*control, at, Layout::ProposedSize::exactly({d, d}));
        e.result().setFrame(Layout::Layer::outermost(*control), {at.x, at.y, d, d});
    }
}

// A dark frame with the player's round control: play while paused, pause while playing.
void drawPlayer(Render::Builder& b, const GraphNode& node, Layout::Rect frame) {
    b.add(Render::FillRect{frame, playerFrame});
    auto* content = node.view().contentAs<VideoPlayerContent>();
    bool playing = content && content->player && content->player->isPlaying();
    for (auto* control : Layout::LayoutEngine::contentChildren(node)) {
        const Layout::Rect* r = b.layout().frame(*control);
        if (!r) continue;
        b.add(Render::FillRoundedRect{*r, r->width / 2, false, playControl});
        double inset = r->width * 0.3;
        b.add(Render::DrawSymbol{{r->x + inset, r->y + inset, r->width - 2 * inset, r->height - 2 * inset},
                                 playing ? "pause.fill" : "play.fill",
                                 playerFrame});
    }
}

} // namespace

void registerPlayerRules() {
    static const bool registered = [] {
        Layout::layoutRules().addContent<VideoPlayerContent>({Layout::flexibleSize, placePlayer});
        Render::drawingRules().addContent<VideoPlayerContent>(drawPlayer);
        return true;
    }();
    (void)registered;
}

} // namespace AVKit
