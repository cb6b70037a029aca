#include "UIDevice.h"

UIDevice& UIDevice::currentDevice() {
    static UIDevice device;
    return device;
}

UIScreen& UIScreen::mainScreen() {
    static UIScreen screen;
    return screen;
}
