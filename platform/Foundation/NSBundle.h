#pragma once
#include "NSDictionary.h"
#include "URL.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A bundle folder laid out as on the device: Info.plist, resources and
// <lang>.lproj/Localizable.strings tables (XML or binary property lists).
class NSBundle : public NSObject {
  public:
    static std::shared_ptr<NSBundle> bundleWithPath(const std::filesystem::path& path); // null if no folder

    // The main bundle is the .app folder that holds the running executable,
    // unless the host (simulator, test) has set another one.
    static std::shared_ptr<NSBundle> mainBundle();
    static void setMainBundle(std::shared_ptr<NSBundle> bundle);

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    const std::filesystem::path& bundlePath() const { return path_; }

    // `URLForResource:withExtension:` with no subdirectory; none when the file is absent.
    std::optional<URL> URLForResource(std::string_view name, std::string_view extension) const;

    // The parsed Info.plist; null with a reason in *error when missing or malformed.
    std::shared_ptr<NSDictionary> infoDictionary(std::string* error = nullptr) const;
    std::string bundleIdentifier() const; // empty when none

    // Languages to look for, in order of preference ("de", "en", ...).
    void setPreferredLanguages(std::vector<std::string> languages);
    const std::vector<std::string>& preferredLanguages() const { return languages_; }

    // Looks `key` up in the default table (Localizable) of the preferred
    // languages, then the development region; a key with no translation comes back unchanged.
    std::string localizedStringForKey(std::string_view key) const;

    explicit NSBundle(std::filesystem::path path);

  private:
    struct Tables;
    std::filesystem::path path_;
    std::vector<std::string> languages_;
    std::shared_ptr<Tables> tables_; // loaded on first lookup
};
