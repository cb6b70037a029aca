#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Decodes an archived object; here, the attributes of a storyboard element.
class NSCoder {
  public:
    explicit NSCoder(std::map<std::string, std::string, std::less<>> values) : values_(std::move(values)) {}
    std::optional<std::string> decodeStringForKey(std::string_view key) const {
        auto it = values_.find(key);
        return it == values_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

  private:
    std::map<std::string, std::string, std::less<>> values_;
};
