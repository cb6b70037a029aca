/*
 * Keeps a settings map in memory and writes all of it to one property list file after each change.
 * The constructor loads the file once; each setter updates the map, calls persist, then notify, so
 * observers run after the write was tried. keepUnreadableFile_, set by load, makes every later
 * persist skip the file and report failure.
 */
#include "NSUserDefaults.h"
#include "Clock.h"
#include "FileIO.h"
#include "NSNumber.h"
#include "PropertyList.h"

#include <cmath>
#include <iostream>
#include <vector>

namespace fs = std::filesystem;

namespace {

void warn(const std::string& line) {
    std::cerr << "NSUserDefaults: " << line << std::endl;
}

// E.g. a clock time of 1234.7 gives ".unreadable-1234"; a non-finite time gives ".unreadable-0".
std::string unreadableSuffix() {
    double now = Clock::current().now();
    long long seconds = std::isfinite(now) ? static_cast<long long>(std::floor(now)) : 0;
    return ".unreadable-" + std::to_string(seconds);
}

} // namespace

NSUserDefaults::NSUserDefaults(fs::path file) : file_(std::move(file)) {
    load();
}

fs::path NSUserDefaults::preferencesFile(const fs::path& home, std::string_view bundleIdentifier) {
    // The identifier names one file in the folder; a "/" in it must not lead elsewhere.
    std::string name(bundleIdentifier);
    for (char& c : name)
        if (c == '/' || c == '\0') c = '_';
    // An identifier too long for one file name still gets a file of its own.
    const std::string extension = ".plist";
    // E.g. identifier "org/x" gives Library/Preferences/org_x.plist under home when the name is
    // short enough.
    return home / "Library" / "Preferences" / (fileio::shortenedName(name, extension.size()) + extension);
}

const objc::Class& NSUserDefaults::classObject() {
    static const objc::Class cls{
        .name = "NSUserDefaults",
        .superclass = &NSObject::classObject(),
        .instanceMethods = {"objectForKey:", "setObject:forKey:", "removeObjectForKey:", "setBool:forKey:",
                            "setInteger:forKey:"},
        .protocols = {},
        .allocInit = {},
        .allocInitWithCoder = {}};
    return cls;
}

void NSUserDefaults::load() {
    fileio::removeAbandonedTemporaries(file_);
    std::string bytes, reason;
    auto status = fileio::readFile(file_, bytes, fileio::maxSettingsBytes, &reason);
    // A missing file leaves the store empty with no warning and nothing moved.
    if (status == fileio::ReadStatus::missing) return;
    if (status == fileio::ReadStatus::ok) {
        id value = PropertyList::parse(bytes, &reason);
        if (auto dictionary = objc_cast<NSDictionary>(value)) {
            values_ = dictionary->entries();
            return;
        }
        // A parsed value that is not a dictionary gets its own reason; a failed parse or read
        // keeps the reason it gave.
        if (value) reason = "its top level is not a dictionary";
    }
    std::string moveError;
    fs::path aside = fileio::moveAside(file_, unreadableSuffix(), &moveError);
    // An empty path means the move failed; the flag then keeps persist from writing, so later
    // changes stay in memory only.
    if (aside.empty()) {
        keepUnreadableFile_ = true;
        warn("settings file " + file_.string() + " is unreadable (" + reason +
             ") and could not be moved aside (" + moveError + "); starting empty and leaving it untouched");
        return;
    }
    warn("settings file " + file_.string() + " is unreadable (" + reason + "); moved it to " +
         aside.string() + " and starting empty");
}

id NSUserDefaults::objectForKey(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : it->second;
}

void NSUserDefaults::setObject(id value, std::string_view key) {
    // A null value is a removal, which persists and notifies too.
    if (!value) return removeObjectForKey(key);
    std::string error;
    // Serializing a one-entry dictionary tests the value alone before the store changes: a refused
    // value leaves values_ untouched, notifies nobody and marks the last write failed.
    if (!PropertyList::serialize(NSDictionary::make({{std::string(key), value}}),
                                 PropertyList::Format::binary, &error)) {
        lastWriteOk_ = false;
        warn("refused the value for \"" + std::string(key) + "\": " + error);
        return;
    }
    // Observers hear the key even when the save failed.
    values_.insert_or_assign(std::string(key), std::move(value));
    persist();
    notify(std::string(key));
}

void NSUserDefaults::removeObjectForKey(std::string_view key) {
    // An absent key still rewrites the file and notifies.
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    persist();
    notify(std::string(key));
}

void NSUserDefaults::setBool(bool value, std::string_view key) {
    setObject(NSNumber::numberWithBool(value), key);
}

void NSUserDefaults::setInteger(std::int64_t value, std::string_view key) {
    setObject(NSNumber::numberWithLongLong(value), key);
}

void NSUserDefaults::persist() {
    // This is the reason used when keepUnreadableFile_ skips writing; serialize sets its own
    // reason when it fails.
    std::string error = "an unreadable file there could not be moved aside";
    lastWriteOk_ = false;
    if (!keepUnreadableFile_) {
        auto bytes =
            PropertyList::serialize(NSDictionary::make(values_), PropertyList::Format::binary, &error);
        lastWriteOk_ = bytes && fileio::replaceFile(file_, *bytes, &error);
    }
    if (!lastWriteOk_)
        warn("could not save settings to " + file_.string() + " (" + error + "); kept in memory only");
}

std::uint64_t NSUserDefaults::addObserver(Observer observer) {
    // Tokens start at 1 and grow by one per observer.
    auto token = nextToken_++;
    observers_.emplace(token, std::move(observer));
    return token;
}

void NSUserDefaults::removeObserver(std::uint64_t token) {
    observers_.erase(token);
}

void NSUserDefaults::notify(const std::string& key) {
    // Observers may add or remove observers, or write again: walk a snapshot of tokens.
    std::vector<std::uint64_t> tokens;
    for (const auto& entry : observers_)
        tokens.push_back(entry.first);
    for (auto token : tokens) {
        auto it = observers_.find(token);
        if (it == observers_.end()) continue;
        // A copy, so the callable stays alive if it removes itself while running.
        Observer observer = it->second;
        observer(key);
    }
}
