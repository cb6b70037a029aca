/*
 * Builds Text views: a keyed text stores its localized key, a verbatim one only its string, and
 * the dump adds the key when there is one.
 */
#include "Text.h"

namespace SwiftUI {

void TextContent::dump(nlohmann::json& out) const {
    if (key) out["key"] = key->key;
}

namespace {
std::shared_ptr<TextContent> keyed(LocalizedStringKey key) {
    auto content = std::make_shared<TextContent>();
    content->key = std::move(key);
    return content;
}
} // namespace

Text::Text(LocalizedStringKey key) : View("Text", keyed(std::move(key))) {}

View Text::verbatim(std::string string) {
    auto content = std::make_shared<TextContent>();
    content->verbatim = std::move(string);
    return View("Text", std::move(content));
}

} // namespace SwiftUI
