// The rating prompt: asked for automatically at most once every 30 days of the
// rating clock, and on demand from the menu.
#include "MenuIOSView.h"

#include <Dispatch/DispatchQueue.h>
#include <Foundation/NSDate.h>
#include <StoreKit/SKStoreReviewController.h>
#include <UIKit/UIApplication.h>

#include <optional>

namespace Quillbarrow {

namespace {
constexpr double secondsPerDay = 86400.0;
constexpr double daysBetweenRequests = 30.0;

// The current time in whole seconds, truncated toward zero; none when the
// clock reads a time a signed 64-bit count cannot hold.
std::optional<std::int64_t> currentWholeSeconds() {
    double seconds = NSDate::date()->timeIntervalSince1970();
    if (!(seconds >= -0x1p63 && seconds < 0x1p63)) return std::nullopt;
    return static_cast<std::int64_t>(seconds);
}

bool isDue(std::int64_t now, std::int64_t last) {
    std::int64_t elapsed = 0;
    // An elapsed time beyond 64 bits is far more than 30 days, one way or the other.
    if (__builtin_sub_overflow(now, last, &elapsed)) return now > last;
    return static_cast<double>(elapsed) / secondsPerDay > daysBetweenRequests;
}
} // namespace

void MenuIOSView::checkRatingRequest() const {
    std::int64_t last = lastRatingRequest.wrappedValue();
    auto now = currentWholeSeconds();
    if (!now) return; // a clock out of range neither starts nor restarts the rating clock
    if (last == 0) {
        lastRatingRequest.set(*now);
        return;
    }
    if (!isDue(*now, last)) return;
    requestAppReview();
    // Read again: the clock restarts at the time after the request was posted.
    if (auto after = currentWholeSeconds()) lastRatingRequest.set(*after);
}

void MenuIOSView::requestAppReview() {
    auto application = UIApplication::sharedApplication();
    if (!application) return;
    auto scene = firstForegroundActiveScene(application->connectedScenes());
    auto windowScene = std::dynamic_pointer_cast<UIWindowScene>(scene);
    if (!windowScene) return;
    DispatchQueue::main().async(
        [windowScene] { SKStoreReviewController::requestReviewInScene(windowScene); });
}

std::shared_ptr<UIScene>
MenuIOSView::firstForegroundActiveScene(const std::vector<std::shared_ptr<UIScene>>& scenes) {
    for (auto& scene : scenes)
        if (scene && scene->activationState() == UISceneActivationState::foregroundActive) return scene;
    return nullptr;
}

} // namespace Quillbarrow
