#pragma once
// The player view: the movie's picture fitted into its frame on black, and
// the platform's standard controls over it. Nothing plays until the controls
// say so.
//
// The controls show after a tap on the picture (another tap hides them): the
// play control in the middle, along the bottom the elapsed time, the scrubber
// and the remaining time (as -m:ss). While playing they hide again 3 s after
// the last touch; at the end they stay, the middle control replaying.
// The controls are children of the player's node, each labelled as the
// console taps it: "Play Video", "Pause Video" or "Replay Video" in the middle,
// "Scrub to m:ss" for each second of the scrubber. The console reaches them
// even while they are hidden, as a finger that first showed them would.
#include "AVPlayer.h"

#include <SwiftUI/View.h>

class PlayerPresentation;

struct VideoPlayerContent : SwiftUI::ViewContent {
    std::shared_ptr<AVPlayer> player;
    std::shared_ptr<PlayerPresentation> presentation; // null without a player
    explicit VideoPlayerContent(std::shared_ptr<AVPlayer> p);
    // "player": its address, "status" (loading, ready, failed), "time",
    // "duration" (seconds), "playing", and whether the "controls" show.
    void dump(nlohmann::json& out) const override;
    std::vector<SwiftUI::View> children(const SwiftUI::View& self, SwiftUI::GraphNode& node) const override;
    bool isControl() const override { return player != nullptr; }
    void activate(SwiftUI::GraphNode& node) const override; // a tap on the picture
    bool controlsShown() const;
};

// One of the player's controls: the middle one, or a second of the scrubber.
struct PlayerControlContent : SwiftUI::ViewContent {
    enum class Kind { playPause, scrub };
    Kind kind = Kind::playPause;
    double seconds = 0; // where a scrub goes
    std::shared_ptr<PlayerPresentation> presentation;
    void dump(nlohmann::json& out) const override;
    bool isControl() const override { return true; }
    void activate(SwiftUI::GraphNode& node) const override;
};

// The scrubber's track: holds a control for each second of the movie.
struct PlayerScrubberContent : SwiftUI::ViewContent {};

struct VideoPlayer : SwiftUI::View {
    explicit VideoPlayer(std::shared_ptr<AVPlayer> player);
};

// "m:ss" for whole seconds.
std::string playerTimeText(double seconds);
