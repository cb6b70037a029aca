#pragma once
// From the laid-out tree to what a frame draws: the screen's white, every view
// on screen in tree order (backgrounds behind what they stand behind), the
// status bar and the home indicator on top.
#include "DisplayList.h"

#include <Layout/Device.h>
#include <Layout/LayoutResult.h>

namespace Render {

struct ScreenChrome {
    Layout::DeviceMetrics device;
    Layout::Idiom idiom = Layout::Idiom::phone;
};

DisplayList buildDisplayList(const SwiftUI::GraphNode& root, const Layout::LayoutResult& layout,
                             const ScreenChrome& chrome);

} // namespace Render
