/*
 * Builds Spacer views whose content keeps an optional minimum length. An unset length dumps as
 * null.
 */
#include "Spacer.h"

namespace SwiftUI {

void SpacerContent::dump(nlohmann::json& out) const {
    out["minLength"] = minLength ? nlohmann::json(*minLength) : nlohmann::json(nullptr);
}

namespace {
std::shared_ptr<SpacerContent> spacer(std::optional<double> minLength) {
    auto content = std::make_shared<SpacerContent>();
    content->minLength = minLength;
    return content;
}
} // namespace

Spacer::Spacer(std::optional<double> minLength) : View("Spacer", spacer(minLength)) {}

} // namespace SwiftUI
