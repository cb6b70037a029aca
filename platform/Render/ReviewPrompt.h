#pragma once
// The system's rating prompt as the window shows it: a card over the dimmed
// screen with the app's name, five stars and "Not Now". Any of those
// dismisses it (a star rates; nothing is sent anywhere).
#include "DisplayList.h"

#include <array>
#include <string>

namespace Render {

struct ReviewPromptLayout {
    Rect card;
    std::array<Rect, 5> stars;
    Rect notNow;
    // The star or "Not Now" under a point: the prompt goes away.
    bool dismisses(Point p) const;
};

ReviewPromptLayout reviewPromptLayout(Size screen);
void addReviewPrompt(DisplayList& out, const ReviewPromptLayout& prompt, const std::string& appName);

} // namespace Render
