/*
 * Picks the root view's single child. While the stored flag is false, the child is the setup
 * guide; otherwise it is the screen the in-memory selection names. Each child gets its own
 * stored-setting handle on the shared key and a binding to the selection, so children switch
 * screens by writing that binding.
 */
#include "MainIOSView.h"
#include "InstallationIOSView.h"
#include "MenuIOSView.h"
#include "SettingKey.h"
#include "TroubleIOSView.h"

#include <SwiftUI/Stack.h>

using namespace SwiftUI;

namespace Quillbarrow {

View MainIOSView::body() const {
    return VStack(HorizontalAlignment::center, std::nullopt, {chosenScreen()});
}

View MainIOSView::chosenScreen() const {
    if (!setupGuideIsShowed.wrappedValue())
        return InstallationIOSView{AppStorage<bool>(false, SettingKey::setupGuideIsShowed),
                                   screenIsShowing.projectedValue()};
    switch (screenIsShowing.wrappedValue()) {
    case AppScreen::menu:
        return MenuIOSView{AppStorage<std::int64_t>(0, SettingKey::lastRatingRequest),
                           screenIsShowing.projectedValue()};
    case AppScreen::installation:
        return InstallationIOSView{AppStorage<bool>(false, SettingKey::setupGuideIsShowed),
                                   screenIsShowing.projectedValue()};
    case AppScreen::trouble:
        return TroubleIOSView{screenIsShowing.projectedValue()};
    }
    // Reached only for a value outside the three cases; gives an empty view.
    return View();
}

} // namespace Quillbarrow
