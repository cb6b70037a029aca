#include "VideoPlayer.h"
#include "PlayerRules.h"

#include <SwiftUI/GraphNode.h>
#include <SwiftUI/Text.h>

VideoPlayer::VideoPlayer(std::shared_ptr<AVPlayer> player)
    : SwiftUI::View("VideoPlayer", std::make_shared<VideoPlayerContent>(std::move(player))) {
    AVKit::registerPlayerRules(); // before any player can reach layout or drawing
}

void VideoPlayerContent::dump(nlohmann::json& out) const {
    out["player"] =
        player ? nlohmann::json{{"url", player->url().absoluteString()}, {"playing", player->isPlaying()}}
               : nlohmann::json(nullptr);
}

std::vector<SwiftUI::View> VideoPlayerContent::children(const SwiftUI::View&, SwiftUI::GraphNode&) const {
    if (!player) return {};
    // The player's own control, not a text of the app: shown as it is.
    return {SwiftUI::Text::verbatim(player->isPlaying() ? "Pause Video" : "Play Video")};
}

void VideoPlayerContent::activate(SwiftUI::GraphNode& node) const {
    if (!player) return;
    if (player->isPlaying())
        player->pause();
    else
        player->play();
    node.invalidate(); // the control shows the new state
}
