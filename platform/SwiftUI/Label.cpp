/*
 * Builds a Label view from a title key and a system symbol name. Its content keeps both for the
 * dump, and its children are a system Image and a Text of the title, in that order.
 */
#include "Label.h"
#include "Image.h"
#include "Text.h"

namespace SwiftUI {

void LabelContent::dump(nlohmann::json& out) const {
    // Writes the raw key, not a looked-up translation.
    out["title"] = title.key;
    out["systemImage"] = systemImage;
}

namespace {
std::shared_ptr<LabelContent> label(const LocalizedStringKey& title, const std::string& systemImage) {
    auto content = std::make_shared<LabelContent>(title);
    content->systemImage = systemImage;
    return content;
}
} // namespace

Label::Label(const LocalizedStringKey& title, const std::string& systemImage)
    : View("Label", label(title, systemImage), {Image::system(systemImage), Text(title)}) {}

} // namespace SwiftUI
