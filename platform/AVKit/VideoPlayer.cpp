/*
 * Builds the video player view and the controls inside it. The view's content owns the player and
 * its presentation. Each update, `children` rebuilds the controls from the player's current state:
 * a middle button, the elapsed label, a scrubber with one control per whole second, and the
 * remaining label. Activating any control calls into the presentation. `dump` writes the player's
 * state as JSON, with times rounded to milliseconds.
 */
#include "VideoPlayer.h"
#include "PlayerPresentation.h"
#include "PlayerRules.h"

#include <SwiftUI/GraphNode.h>
#include <SwiftUI/Text.h>

#include <cmath>
#include <cstdio>

using namespace SwiftUI;

namespace {
constexpr double sameInstant = 1e-6;

double tidy(double seconds) {
    // Example: 1.23456 becomes 1.235.
    return std::round(seconds * 1000) / 1000;
}

const char* statusName(AVPlayer::Status status) {
    switch (status) {
    case AVPlayer::Status::readyToPlay:
        return "ready";
    case AVPlayer::Status::failed:
        return "failed";
    case AVPlayer::Status::unknown:
        break;
    }
    // Unknown, and any value the switch misses, reads as loading.
    return "loading";
}

View control(const std::shared_ptr<PlayerPresentation>& presentation, PlayerControlContent::Kind kind,
             double seconds, std::string label) {
    auto content = std::make_shared<PlayerControlContent>();
    content->kind = kind;
    content->seconds = seconds;
    content->presentation = presentation;
    // The controls' own labels, not texts of the app: shown as they are.
    return View("PlayerControl", std::move(content), {Text::verbatim(std::move(label))});
}
} // namespace

std::string playerTimeText(double seconds) {
    // Negative times show 0:00 and fractions are dropped; minutes never roll into hours. Example:
    // 125.9 gives "2:05", 3725 gives "62:05".
    auto whole = static_cast<long>(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

VideoPlayer::VideoPlayer(std::shared_ptr<AVPlayer> player)
    : SwiftUI::View("VideoPlayer", std::make_shared<VideoPlayerContent>(std::move(player))) {
    AVKit::registerPlayerRules(); // before any player can reach layout or drawing
}

VideoPlayerContent::VideoPlayerContent(std::shared_ptr<AVPlayer> p)
    : player(std::move(p)), presentation(player ? PlayerPresentation::make(player) : nullptr) {}

bool VideoPlayerContent::controlsShown() const {
    return presentation && presentation->controlsShown();
}

void VideoPlayerContent::dump(nlohmann::json& out) const {
    if (!player) {
        out["player"] = nullptr;
        return;
    }
    out["player"] = {{"url", player->url().absoluteString()}, {"status", statusName(player->status())},
                     {"time", tidy(player->currentTime())},   {"duration", tidy(player->duration())},
                     {"playing", player->isPlaying()},        {"controls", controlsShown()}};
}

// The controls exist once the movie is ready; whether they show is the layout's and drawing's concern.
std::vector<View> VideoPlayerContent::children(const View&, GraphNode& node) const {
    if (!presentation) return {};
    // Set on every rebuild, even before the movie is ready, so the node invalidated is the latest
    // one showing the player.
    presentation->setInvalidate(node.invalidator());
    if (player->status() != AVPlayer::Status::readyToPlay) return {};
    double time = player->currentTime(), duration = player->duration();
    const char* middle = player->isAtEnd()     ? "Replay Video"
                         : player->isPlaying() ? "Pause Video"
                                               : "Play Video";
    std::vector<View> seconds;
    // One control per whole second starting before the end. Example: duration 2.5 gives 0, 1 and
    // 2. A duration of 3.0000001 from rounding still gives three, not four.
    for (double s = 0; s < duration - sameInstant; ++s)
        seconds.push_back(
            control(presentation, PlayerControlContent::Kind::scrub, s, "Scrub to " + playerTimeText(s)));
    return {
        control(presentation, PlayerControlContent::Kind::playPause, 0, middle),
        Text::verbatim(playerTimeText(time)),
        View("PlayerScrubber", std::make_shared<PlayerScrubberContent>(), std::move(seconds)),
        Text::verbatim("-" + playerTimeText(std::ceil(duration - time - sameInstant))),
    };
}

void VideoPlayerContent::activate(GraphNode&) const {
    // A tap on the picture itself, outside any control, toggles the controls.
    if (presentation) presentation->toggleControls();
}

void PlayerControlContent::dump(nlohmann::json& out) const {
    out["control"] = kind == Kind::playPause ? "playPause" : "scrub";
    if (kind == Kind::scrub) out["seconds"] = seconds;
}

void PlayerControlContent::activate(GraphNode&) const {
    // Controls made without a presentation do nothing when tapped.
    if (!presentation) return;
    if (kind == Kind::playPause)
        presentation->playPauseOrReplay();
    else
        presentation->scrub(seconds);
}
