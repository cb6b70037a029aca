#pragma once
// What the player view keeps between its updates: whether the controls show,
// and the timer that hides them. It follows the player and tells the view's
// node when anything it shows has changed.
#include "AVPlayer.h"

#include <functional>
#include <memory>

class PlayerPresentation : public std::enable_shared_from_this<PlayerPresentation> {
  public:
    static constexpr double hideAfter = 3; // seconds of playing without a touch

    static std::shared_ptr<PlayerPresentation> make(std::shared_ptr<AVPlayer> player);
    ~PlayerPresentation();
    PlayerPresentation(const PlayerPresentation&) = delete;
    PlayerPresentation& operator=(const PlayerPresentation&) = delete;

    AVPlayer& player() const { return *player_; }
    bool controlsShown() const { return shown_ || player_->isAtEnd(); }
    // The node to invalidate when something shown changed (the latest node showing the player).
    void setInvalidate(std::function<void()> invalidate) { invalidate_ = std::move(invalidate); }

    void toggleControls();    // a tap on the picture
    void playPauseOrReplay(); // the middle control
    void scrub(double seconds);

  private:
    explicit PlayerPresentation(std::shared_ptr<AVPlayer> player) : player_(std::move(player)) {}
    void touched(); // shows the controls and starts the hiding over
    void playerChanged();
    void scheduleHide();
    void cancelHide();
    void changed();

    std::shared_ptr<AVPlayer> player_;
    bool shown_ = false;
    bool wasPlaying_ = false;
    std::uint64_t hideTimer_ = 0;
    std::function<void()> invalidate_;
};
