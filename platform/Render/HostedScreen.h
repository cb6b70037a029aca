#pragma once
// The screen of the simulated device showing a hosting controller's view:
// it lays the view graph out again whenever the tree or the hosted view's
// size changes (rotation), and draws it on demand. The console, the window
// and the tests all look at the app through it.
#include "DisplayListBuilder.h"
#include "Painter.h"

#include <Layout/Layout.h>
#include <SwiftUI/UIHostingController.h>

#include <functional>
#include <optional>

namespace Render {

class HostedScreen {
  public:
    explicit HostedScreen(SwiftUI::UIHostingController& hosting);
    ~HostedScreen();
    HostedScreen(const HostedScreen&) = delete;
    HostedScreen& operator=(const HostedScreen&) = delete;

    // The device as it is now: UIDevice's idiom, UIScreen's bounds (swapped when rotated).
    ScreenChrome chrome() const;
    SwiftUI::ViewGraph& graph() { return hosting_.graph(); }

    // The current layout, made again first when something changed since the last.
    const Layout::LayoutResult& layout();
    DisplayList displayList();
    // Draws the screen at `pixelsPerPoint` (none: the device's scale) into an
    // image kept for the next frame; valid until then.
    cairo_surface_t* render(std::optional<double> pixelsPerPoint = std::nullopt);
    // Writes the screen as a PNG at the device's scale; the reason when it cannot.
    std::string snapshot(const std::filesystem::path& path);

    PaintResources resources() { return {text_, &images_}; }
    const Layout::TextMeasurer& textMeasurer() const { return text_; }

    // Called after each change of the tree or of the hosted view's size.
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

  private:
    Layout::LayoutInput input() const;

    SwiftUI::UIHostingController& hosting_;
    std::weak_ptr<NSObject> hostingAlive_;
    PangoText text_;
    AssetImages images_;
    std::optional<Layout::LayoutResult> layout_;
    Surface frame_;
    std::function<void()> onChange_;
};

} // namespace Render
