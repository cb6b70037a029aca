#pragma once
#include "StateBox.h"

#include <Foundation/NSUserDefaults.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace SwiftUI {

// A view property bound to a key of the standard user defaults (or a given
// store), with a default. Every holder of the key sees a write, and a write
// re-renders the views that read it. A stored value of the wrong type reads as the default.
template <class T> class AppStorage {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, std::int64_t>,
                  "settings are Boolean or signed 64-bit integers");

  public:
    AppStorage(T defaultValue, std::string key, std::shared_ptr<NSUserDefaults> store = nullptr)
        : default_(defaultValue), key_(std::move(key)), store_(std::move(store)) {}

    T wrappedValue() const;
    void set(T value) const;
    const std::string& key() const { return key_; }
    T defaultValue() const { return default_; }

  private:
    std::shared_ptr<NSUserDefaults> store() const {
        return store_ ? store_ : NSUserDefaults::standardUserDefaults();
    }
    T default_;
    std::string key_;
    std::shared_ptr<NSUserDefaults> store_;
};

// Reads a stored object as the setting's type; none when the type is wrong.
std::optional<bool> storedBool(const id& object);
std::optional<std::int64_t> storedInteger(const id& object);

template <class T> T AppStorage<T>::wrappedValue() const {
    if (auto* context = GraphContext::current()) context->dependsOnSetting(key_);
    auto object = store()->objectForKey(key_);
    std::optional<T> value;
    if constexpr (std::is_same_v<T, bool>)
        value = storedBool(object);
    else
        value = storedInteger(object);
    return value.value_or(default_);
}

template <class T> void AppStorage<T>::set(T value) const {
    if constexpr (std::is_same_v<T, bool>)
        store()->setBool(value, key_);
    else
        store()->setInteger(value, key_);
}

} // namespace SwiftUI
