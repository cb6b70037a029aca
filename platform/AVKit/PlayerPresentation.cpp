/*
 * Keeps the controls' shown state and the timer that hides them during playback. `make` hooks the
 * player's change notifications through a weak pointer, so the player never keeps the presentation
 * alive. Touches show the controls and restart the hiding. `playerChanged` reacts to playing
 * starting or stopping on its own. Any visible change calls the latest invalidator the view set.
 */
#include "PlayerPresentation.h"

std::shared_ptr<PlayerPresentation> PlayerPresentation::make(std::shared_ptr<AVPlayer> player) {
    std::shared_ptr<PlayerPresentation> presentation(new PlayerPresentation(std::move(player)));
    // Once the presentation is gone the handler does nothing; the destructor also clears it.
    presentation->player_->setChangeHandler([weak = std::weak_ptr<PlayerPresentation>(presentation)] {
        if (auto p = weak.lock()) p->playerChanged();
    });
    return presentation;
}

PlayerPresentation::~PlayerPresentation() {
    cancelHide();
    player_->setChangeHandler({});
}

void PlayerPresentation::changed() {
    if (invalidate_) invalidate_();
}

void PlayerPresentation::cancelHide() {
    if (hideTimer_) player_->runLoop().cancelTimer(hideTimer_);
    hideTimer_ = 0;
}

void PlayerPresentation::scheduleHide() {
    cancelHide();
    RunLoop& loop = player_->runLoop();
    // The timer captures `this`; the destructor cancels it. It rechecks playing and shown because
    // either may have changed since it was set.
    hideTimer_ = loop.addTimer(loop.now() + hideAfter, [this] {
        hideTimer_ = 0;
        if (player_->isPlaying() && shown_) {
            shown_ = false;
            changed();
        }
    });
}

void PlayerPresentation::touched() {
    shown_ = true;
    if (player_->isPlaying())
        scheduleHide();
    else
        cancelHide();
    changed();
}

void PlayerPresentation::toggleControls() {
    if (player_->status() != AVPlayer::Status::readyToPlay) return;
    // At the end `controlsShown` is true regardless of `shown_`, so a tap there shows them (via
    // touched) instead of hiding them.
    if (controlsShown() && !player_->isAtEnd()) {
        shown_ = false;
        cancelHide();
        changed();
    } else {
        touched();
    }
}

void PlayerPresentation::playPauseOrReplay() {
    if (player_->isPlaying())
        player_->pause();
    else
        player_->play(); // at the end: from the start
    touched();
}

void PlayerPresentation::scrub(double seconds) {
    player_->seek(seconds);
    touched();
}

// Playing started or stopped without a touch (the end): the hiding follows it.
void PlayerPresentation::playerChanged() {
    bool playing = player_->isPlaying();
    // Only transitions act, so repeated notifications while playing do not restart the hide timer.
    if (playing != wasPlaying_) {
        wasPlaying_ = playing;
        if (playing && shown_) scheduleHide();
        if (!playing) cancelHide();
    }
    changed();
}
