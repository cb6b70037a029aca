#include "Device.h"

namespace Layout {

Size portraitScreen(Idiom idiom) {
    return idiom == Idiom::pad ? Size{820, 1180} : Size{390, 844};
}

DeviceMetrics deviceMetrics(Idiom idiom, Size screen) {
    bool landscape = screen.width > screen.height;
    DeviceMetrics m;
    m.screen = screen;
    if (idiom == Idiom::pad) {
        m.scale = 2;
        // Status bar 20; the home indicator's 20 at the bottom is chosen.
        m.safeArea = {20, 0, 20, 0};
        m.navigationBarHeight = 50;
    } else {
        m.scale = 3;
        // Portrait: status bar 47, home indicator 34. Landscape hides the status
        // bar and moves the sensor housing's 47 to the sides (chosen: 21 below).
        m.safeArea = landscape ? EdgeInsets{0, 47, 21, 47} : EdgeInsets{47, 0, 34, 0};
        m.navigationBarHeight = landscape ? 32 : 44;
    }
    return m;
}

} // namespace Layout
