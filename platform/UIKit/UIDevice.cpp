#include "UIDevice.h"

UIDevice& UIDevice::currentDevice() {
    static UIDevice device;
    return device;
}

UIScreen& UIScreen::mainScreen() {
    static UIScreen screen;
    return screen;
}

void simulateDevice(UIUserInterfaceIdiom idiom) {
    bool pad = idiom == UIUserInterfaceIdiom::pad;
    UIDevice::currentDevice().setUserInterfaceIdiom(idiom);
    UIScreen::mainScreen().setBounds(pad ? CGRect{0, 0, 820, 1180} : CGRect{0, 0, 390, 844});
    UIScreen::mainScreen().setScale(pad ? 2 : 3);
}
