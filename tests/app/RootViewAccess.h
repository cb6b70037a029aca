#pragma once
// Reaches the root view's current screen the way a screen does: through its binding.
#include "AppHarness.h"
#include "MainIOSView.h"

inline const Quillbarrow::MainIOSView& rootView(AppHarness& app) {
    auto* content = app.graph().root()->view().contentAs<SwiftUI::CompositeContent>();
    return *static_cast<const Quillbarrow::MainIOSView*>(content->value.get());
}

inline void assignScreen(AppHarness& app, Quillbarrow::AppScreen screen) {
    rootView(app).screenIsShowing.projectedValue().set(screen);
    app.settle();
}
