#pragma once
#include "View.h"

namespace SwiftUI {

struct TextContent : ViewContent {
    std::optional<LocalizedStringKey> key; // looked up in the bundle's string table
    std::string verbatim;                  // shown as it is when there is no key
    void dump(nlohmann::json& out) const override;
};

// A text; `Text("Done")` is looked up by its key, `Text::verbatim(s)` is shown as it is.
struct Text : View {
    Text(LocalizedStringKey key);
    Text(const char* key) : Text(LocalizedStringKey(key)) {}
    static View verbatim(std::string string);
};

} // namespace SwiftUI
