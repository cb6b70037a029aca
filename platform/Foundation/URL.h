#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// A parsed absolute or relative address. Made only through `fromString`
// (the initializer from a string), which gives none for a string that does not parse.
class URL {
  public:
    static std::optional<URL> fromString(std::string_view string);
    static URL fileURLWithPath(const std::filesystem::path& path);

    const std::string& absoluteString() const { return string_; }
    const std::string& scheme() const { return scheme_; }
    const std::string& host() const { return host_; }
    const std::string& path() const { return path_; } // decoded for file URLs
    bool isFileURL() const { return scheme_ == "file"; }

    bool operator==(const URL&) const = default;

  private:
    URL() = default;
    std::string string_, scheme_, host_, path_;
};
