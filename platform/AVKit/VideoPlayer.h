#pragma once
#include "AVPlayer.h"

#include <SwiftUI/View.h>

// Shows a player's movie in a dark frame with the player's own play control.
// Nothing plays until the control is tapped; each tap toggles playing and
// paused. The control's label tells what a tap does: "Play Video" while
// paused, "Pause Video" while playing.
struct VideoPlayerContent : SwiftUI::ViewContent {
    std::shared_ptr<AVPlayer> player;
    explicit VideoPlayerContent(std::shared_ptr<AVPlayer> p) : player(std::move(p)) {}
    void dump(nlohmann::json& out) const override;
    std::vector<SwiftUI::View> children(const SwiftUI::View& self, SwiftUI::GraphNode& node) const override;
    bool isControl() const override { return player != nullptr; }
    void activate(SwiftUI::GraphNode& node) const override;
};

struct VideoPlayer : SwiftUI::View {
    explicit VideoPlayer(std::shared_ptr<AVPlayer> player);
};
