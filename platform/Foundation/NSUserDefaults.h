#pragma once
#include "NSDictionary.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The settings store: a property list at
// <home>/Library/Preferences/<bundle identifier>.plist, written through on
// every change by crash-safe replacement. An unreadable file (not a regular file,
// too large, not a property list, nested too deeply) is renamed aside (never
// deleted) with one warning on standard error, and the store starts empty.
// Loading also removes the temporary files that writers killed mid-write left.
// Values must be property list values (NSString, NSNumber, NSDate, NSData, NSArray,
// NSDictionary), each kept exactly through reads and writes;
// anything else is refused with a warning and leaves the store as it was.
class NSUserDefaults : public NSObject {
  public:
    explicit NSUserDefaults(std::filesystem::path file);
    static std::filesystem::path preferencesFile(const std::filesystem::path& home,
                                                 std::string_view bundleIdentifier);

    // The process's standard store, set by the host at launch. When none was set, a
    // store for the main bundle's identifier (or the executable's name) under
    // <$XDG_DATA_HOME or ~/.local/share>/quillbarrow is made on first use.
    static std::shared_ptr<NSUserDefaults> standardUserDefaults();
    static void setStandardUserDefaults(std::shared_ptr<NSUserDefaults> defaults);

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    id objectForKey(std::string_view key) const;
    void setObject(id value, std::string_view key); // null removes
    void removeObjectForKey(std::string_view key);

    void setBool(bool value, std::string_view key);
    void setInteger(std::int64_t value, std::string_view key);

    const std::filesystem::path& file() const { return file_; }
    // False when the last write could not be made durable (the value stays in memory).
    bool lastWriteSucceeded() const { return lastWriteOk_; }

    // Observers hear the key of every change, from any holder.
    using Observer = std::function<void(const std::string& key)>;
    std::uint64_t addObserver(Observer observer);
    void removeObserver(std::uint64_t token);

  private:
    void load();
    void persist();
    void notify(const std::string& key);

    std::filesystem::path file_;
    NSDictionary::Storage values_;
    std::map<std::uint64_t, Observer> observers_;
    std::uint64_t nextToken_ = 1;
    bool lastWriteOk_ = true;
    bool keepUnreadableFile_ = false; // it could not be moved aside: never write over it
};
