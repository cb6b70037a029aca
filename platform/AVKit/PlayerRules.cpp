#include "PlayerRules.h"
#include "PlayerGeometry.h"
#include "VideoPlayer.h"

#include <Layout/LayoutRules.h>
#include <Render/DrawingRules.h>

namespace AVKit {

using Layout::Rect;
using Render::RGBA;
using SwiftUI::GraphNode;

namespace {

const RGBA black = RGBA::bytes(0, 0, 0);
const RGBA white = RGBA::bytes(255, 255, 255);
const RGBA cannotPlay = RGBA::bytes(142, 142, 147); // the platform's grey
const RGBA middleFill = RGBA::bytes(0, 0, 0, 0.45);
const RGBA panel = RGBA::bytes(28, 28, 30, 0.72);
const RGBA trackFill = RGBA::bytes(255, 255, 255, 0.35);
constexpr double symbolInset = 0.3;   // of the middle control's diameter
constexpr double cannotPlaySize = 64; // the crossed-out symbol (chosen)
constexpr double knobDiameter = 12;

// The player's children while it is ready: the middle control, the elapsed
// time, the scrubber (a control per second) and the remaining time.
struct Parts {
    const GraphNode *middle = nullptr, *elapsed = nullptr, *scrubber = nullptr, *remaining = nullptr;
};
Parts partsOf(const GraphNode& node) {
    auto children = Layout::LayoutEngine::contentChildren(node);
    if (children.size() != 4) return {};
    return {children[0], children[1], children[2], children[3]};
}

const VideoPlayerContent* showingControls(const GraphNode& node) {
    auto* content = node.view().contentAs<VideoPlayerContent>();
    return content && content->player && content->controlsShown() ? content : nullptr;
}

// A part and what it holds (a control's label) take the same frame.
void put(Layout::LayoutEngine& e, const GraphNode& node, Rect frame) {
    e.result().setFrame(Layout::Layer::content(node), frame);
    e.result().setFrame(Layout::Layer::outermost(node), frame);
    for (auto* child : Layout::LayoutEngine::contentChildren(node))
        if (!child->view().contentAs<PlayerControlContent>()) put(e, *child, frame);
}

// The player takes the size it is offered. While its controls are hidden
// they shrink to nothing where they would show, so a tap anywhere on the
// picture reaches the player itself.
void placePlayer(Layout::LayoutEngine& e, const GraphNode& node, Rect frame, Layout::ProposedSize,
                 Layout::Context) {
    auto* content = node.view().contentAs<VideoPlayerContent>();
    Parts parts = partsOf(node);
    if (!content || !content->player || !parts.middle) return;
    bool shown = content->controlsShown();
    auto visible = [&](Rect r) { return shown ? r : Rect{r.x + r.width / 2, r.y + r.height / 2, 0, 0}; };
    PlayerGeometry g = playerGeometry(frame);
    put(e, *parts.middle, visible(g.middle));
    put(e, *parts.elapsed, visible(g.elapsed));
    put(e, *parts.remaining, visible(g.remaining));
    put(e, *parts.scrubber, visible(g.scrubber));
    double duration = content->player->duration();
    int second = 0;
    for (auto* piece : Layout::LayoutEngine::contentChildren(*parts.scrubber))
        put(e, *piece, visible(g.second(second++, duration)));
}

void drawControls(Render::Builder& b, const GraphNode& node, const AVPlayer& player, Rect frame) {
    Parts parts = partsOf(node);
    if (!parts.middle) return;
    PlayerGeometry g = playerGeometry(frame);
    b.add(Render::FillRoundedRect{g.middle, g.middle.width / 2, false, middleFill});
    double inset = g.middle.width * symbolInset;
    b.add(Render::DrawSymbol{
        {g.middle.x + inset, g.middle.y + inset, g.middle.width - 2 * inset, g.middle.height - 2 * inset},
        player.isAtEnd()     ? "arrow.counterclockwise"
        : player.isPlaying() ? "pause.fill"
                             : "play.fill",
        white});
    b.add(Render::FillRoundedRect{g.bar, 12, true, panel});
    Layout::TextStyle footnote{SwiftUI::Font::footnote, false};
    b.add(Render::DrawText{g.elapsed, parts.elapsed->text(), footnote, white, true});
    b.add(Render::DrawText{g.remaining, parts.remaining->text(), footnote, white, true});
    b.add(Render::FillRoundedRect{g.track, g.track.height / 2, false, trackFill});
    double done = player.duration() > 0 ? std::clamp(player.currentTime() / player.duration(), 0.0, 1.0) : 0;
    Rect played{g.track.x, g.track.y, g.track.width * done, g.track.height};
    b.add(Render::FillRoundedRect{played, g.track.height / 2, false, white});
    double knobX = g.track.x + g.track.width * done - knobDiameter / 2;
    double knobY = g.track.y + g.track.height / 2 - knobDiameter / 2;
    b.add(
        Render::FillRoundedRect{{knobX, knobY, knobDiameter, knobDiameter}, knobDiameter / 2, false, white});
}

// Black, the picture fitted on it, and the controls over it while they show;
// a movie that cannot play shows the crossed-out play symbol instead.
void drawPlayer(Render::Builder& b, const GraphNode& node, Rect frame) {
    b.add(Render::FillRect{frame, black});
    auto* content = node.view().contentAs<VideoPlayerContent>();
    if (!content || !content->player) return;
    const AVPlayer& player = *content->player;
    if (player.status() == AVPlayer::Status::failed) {
        Layout::Size size{cannotPlaySize, cannotPlaySize};
        b.add(Render::DrawSymbol{{frame.x + (frame.width - size.width) / 2,
                                  frame.y + (frame.height - size.height) / 2, size.width, size.height},
                                 "play.slash",
                                 cannotPlay});
        return;
    }
    if (auto& picture = player.currentFrame()) {
        b.add(Render::PushClip{frame});
        b.add(Render::DrawBitmap{
            fittedPicture(frame, picture->width, picture->height),
            {picture->width, picture->height, picture->stride, picture->pixels.data(), picture}});
        b.add(Render::PopClip{});
    }
    if (showingControls(node)) drawControls(b, node, player, frame);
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
