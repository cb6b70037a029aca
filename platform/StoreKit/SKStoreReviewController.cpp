/*
 * Counts review requests in process-wide state, prints an event line for each one, and passes the
 * scene to whatever presenter the host installed. The counter and the presenter share one
 * function-local static.
 */
#include "SKStoreReviewController.h"

#include <cstdio>

namespace {
struct ReviewState {
    std::function<void(UIWindowScene&)> presenter;
    int count = 0;
};
ReviewState& state() {
    // Created on first use, so any call order works.
    static ReviewState s;
    return s;
}
} // namespace

void SKStoreReviewController::requestReviewInScene(const std::shared_ptr<UIWindowScene>& windowScene) {
    // A null scene is neither counted nor reported.
    if (!windowScene) return;
    ++state().count;
    std::printf("event: review requested\n");
    std::fflush(stdout);
    if (state().presenter) state().presenter(*windowScene);
}

void SKStoreReviewController::setPresenter(std::function<void(UIWindowScene&)> presenter) {
    state().presenter = std::move(presenter);
}

int SKStoreReviewController::requestCount() {
    return state().count;
}
