#pragma once
#include <string>

namespace SwiftUI {

// A text looked up in the main bundle's default string table; the key itself
// shows when no translation exists.
struct LocalizedStringKey {
    std::string key;
    LocalizedStringKey(const char* literal) : key(literal) {}
    explicit LocalizedStringKey(std::string string) : key(std::move(string)) {}
    bool operator==(const LocalizedStringKey&) const = default;
};

} // namespace SwiftUI
