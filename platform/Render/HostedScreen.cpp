/*
 * Connects a hosting controller to the renderer. It lays out the controller's view graph on demand
 * and keeps that layout until the controller reports a change. From that layout it builds display
 * lists, raster frames and PNG snapshots. Screen metrics and the idiom are read afresh from the
 * main screen on each call. The hosted view's position in the window decides how much of the
 * device's safe area applies to it.
 */
#include "HostedScreen.h"

#include <UIKit/UIDevice.h>

namespace Render {

namespace {

Layout::Idiom currentIdiom() {
    return UIDevice::currentDevice().userInterfaceIdiom() == UIUserInterfaceIdiom::pad ? Layout::Idiom::pad
                                                                                       : Layout::Idiom::phone;
}

// The view's frame in the window: its origin moved by every superview's.
Layout::Rect windowFrame(const UIView& view) {
    // Only frame origins are summed: a view at x 10 inside a superview at x 20 gets x 30.
    CGRect f = view.frame();
    Layout::Rect out{f.x, f.y, f.width, f.height};
    for (UIView* up = view.superview(); up; up = up->superview()) {
        out.x += up->frame().x;
        out.y += up->frame().y;
    }
    return out;
}

} // namespace

HostedScreen::HostedScreen(SwiftUI::UIHostingController& hosting)
    : hosting_(hosting), hostingAlive_(hosting.weak_from_this()),
      images_(hosting.graph().environment().bundle) {
    // Dropping the cached layout makes the next layout() call lay out again. The handler captures
    // this, which is why the destructor clears it.
    hosting_.setDidChangeHandler([this] {
        layout_.reset();
        if (onChange_) onChange_();
    });
}

HostedScreen::~HostedScreen() {
    // hostingAlive_ is a weak reference, so a controller that has already been destroyed is not
    // touched.
    if (!hostingAlive_.expired()) hosting_.setDidChangeHandler({});
}

ScreenChrome HostedScreen::chrome() const {
    CGRect bounds = UIScreen::mainScreen().bounds();
    Layout::Idiom idiom = currentIdiom();
    return {Layout::deviceMetrics(idiom, {bounds.width, bounds.height}), idiom};
}

// The hosted view's part of the device's safe area.
Layout::LayoutInput HostedScreen::input() const {
    Layout::DeviceMetrics device = chrome().device;
    Layout::Rect frame = windowFrame(*hosting_.view());
    const auto& safe = device.safeArea;
    // Each inset is how far the device's safe inset reaches into the view's frame, never less than
    // 0: with a top safe inset of 47 and the view at y 20 the top inset is 27, and at y 100 it is
    // 0.
    Layout::EdgeInsets insets{std::max(0.0, safe.top - frame.y), std::max(0.0, safe.leading - frame.x),
                              std::max(0.0, frame.maxY() - (device.screen.height - safe.bottom)),
                              std::max(0.0, frame.maxX() - (device.screen.width - safe.trailing))};
    return {.bounds = frame,
            .safeArea = insets,
            .navigationBarHeight = device.navigationBarHeight,
            .text = &text_,
            .images = &images_};
}

const Layout::LayoutResult& HostedScreen::layout() {
    if (!layout_) {
        auto* root = hosting_.graph().root();
        // A graph without a root yields an empty result, which stays cached like any other.
        layout_ = root ? Layout::layOut(*root, input()) : Layout::LayoutResult();
    }
    return *layout_;
}

DisplayList HostedScreen::displayList() {
    const auto& laid = layout();
    auto* root = hosting_.graph().root();
    ScreenChrome screen = chrome();
    if (!root) {
        DisplayList empty;
        empty.size = screen.device.screen;
        empty.scale = screen.device.scale;
        return empty;
    }
    return buildDisplayList(*root, laid, screen);
}

cairo_surface_t* HostedScreen::render(std::optional<double> pixelsPerPoint) {
    DisplayList list = displayList();
    // The scale override applies to this raster only. The returned surface remains held by frame_,
    // which is reused on each call.
    if (pixelsPerPoint) list.scale = *pixelsPerPoint;
    rasterizeInto(frame_, list, resources());
    return frame_.get();
}

std::string HostedScreen::snapshot(const std::filesystem::path& path) {
    return writePng(displayList(), resources(), path);
}

} // namespace Render
