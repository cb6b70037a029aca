#pragma once
#include <UIKit/UIScene.h>

#include <functional>
#include <memory>

// The system's rating prompt. Whether a prompt is shown is the system's
// decision; nothing comes back to the caller.
class SKStoreReviewController {
  public:
    static void requestReviewInScene(const std::shared_ptr<UIWindowScene>& windowScene);

    // The host decides how a request appears (a console line, a modal in the window).
    static void setPresenter(std::function<void(UIWindowScene&)> presenter);
    static int requestCount();
};
