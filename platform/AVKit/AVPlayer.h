#pragma once
#include <Foundation/URL.h>
#include <objc/NSObject.h>

// Plays a movie file. Here it decodes nothing: it holds its item's address and
// whether it is playing, which only the player view's controls change.
class AVPlayer : public NSObject {
  public:
    explicit AVPlayer(URL url) : url_(std::move(url)) {} // initWithURL:
    const URL& url() const { return url_; }
    bool isPlaying() const { return playing_; }
    void play() { playing_ = true; }
    void pause() { playing_ = false; }

  private:
    URL url_;
    bool playing_ = false;
};
