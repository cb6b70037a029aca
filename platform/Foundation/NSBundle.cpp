/*
 * Implements the folder-based bundle queries: lookup by path, the process-wide main bundle,
 * resource files and Info.plist. mainBundle and setMainBundle share one mutex-guarded static, in
 * which an installed bundle wins over the executable's folder. That folder is computed once, on
 * first need, and then cached. bundleIdentifier reads and parses Info.plist again on every call
 * through infoDictionary.
 */
#include "NSBundle.h"
#include "FileIO.h"
#include "LocalizationTables.h"
#include "NSString.h"
#include "PropertyList.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// installed holds what setMainBundle set; executableFolder is the lazily made fallback and is kept
// even after a bundle is installed.
struct MainBundle {
    std::mutex mutex;
    std::shared_ptr<NSBundle> installed;
    std::shared_ptr<NSBundle> executableFolder;
};

MainBundle& mainBundleState() {
    static MainBundle state;
    return state;
}

// A resource name is one file name inside the bundle, never a way out of it.
bool isPlainName(std::string_view name) {
    // Any occurrence of "..", not only a whole path component, is refused, as are '/' and embedded
    // NUL.
    return name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace

NSBundle::NSBundle(fs::path path) : path_(std::move(path)), tables_(std::make_shared<Tables>()) {}

std::shared_ptr<NSBundle> NSBundle::bundleWithPath(const fs::path& path) {
    std::error_code ec;
    // A missing path, a regular file or a failed check all give null; passing ec keeps the check
    // from throwing.
    if (!fs::is_directory(path, ec)) return nullptr;
    return std::make_shared<NSBundle>(path);
}

std::shared_ptr<NSBundle> NSBundle::mainBundle() {
    auto& state = mainBundleState();
    std::lock_guard lock(state.mutex);
    // Installing a null bundle later makes this fall back to the cached executable folder again.
    if (state.installed) return state.installed;
    if (!state.executableFolder) {
        std::error_code ec;
        // /proc/self/exe names the running binary on Linux; if it cannot be read, the current
        // working directory becomes the bundle folder.
        fs::path executable = fs::read_symlink("/proc/self/exe", ec);
        state.executableFolder =
            std::make_shared<NSBundle>(ec ? fs::current_path() : executable.parent_path());
    }
    return state.executableFolder;
}

void NSBundle::setMainBundle(std::shared_ptr<NSBundle> bundle) {
    auto& state = mainBundleState();
    std::lock_guard lock(state.mutex);
    state.installed = std::move(bundle);
}

const objc::Class& NSBundle::classObject() {
    static const objc::Class cls{
        .name = "NSBundle",
        .superclass = &NSObject::classObject(),
        .instanceMethods = {"bundlePath", "URLForResource:withExtension:", "infoDictionary",
                            "bundleIdentifier", "localizedStringForKey:value:table:"},
        .protocols = {},
        .allocInit = {},
        .allocInitWithCoder = {}};
    return cls;
}

std::optional<URL> NSBundle::URLForResource(std::string_view name, std::string_view extension) const {
    // Example: name "icon" with extension "png" gives <bundle>/icon.png, an empty extension adds
    // no dot, and an empty name or one holding '/' gives none.
    if (name.empty() || !isPlainName(name) || !isPlainName(extension)) return std::nullopt;
    std::string file(name);
    if (!extension.empty()) file += "." + std::string(extension);
    fs::path candidate = path_ / file;
    std::error_code ec;
    // Only a regular file counts, so a folder with the resource's name gives none.
    if (!fs::is_regular_file(candidate, ec)) return std::nullopt;
    return URL::fileURLWithPath(candidate);
}

std::shared_ptr<NSDictionary> NSBundle::infoDictionary(std::string* error) const {
    fs::path file = path_ / "Info.plist";
    std::string bytes, reason;
    auto status = fileio::readFile(file, bytes, fileio::maxInfoPlistBytes, &reason);
    // A missing file and an unreadable one get different messages; reason is used only in the
    // unreadable case.
    if (status != fileio::ReadStatus::ok) {
        if (error)
            *error = status == fileio::ReadStatus::missing ? "Info.plist not found at " + file.string()
                                                           : "Info.plist could not be read: " + reason;
        return nullptr;
    }
    id value = PropertyList::parse(bytes, &reason);
    if (!value) {
        if (error) *error = "Info.plist is not a valid property list (" + file.string() + "): " + reason;
        return nullptr;
    }
    // A valid property list whose root is not a dictionary also returns null; the reason is
    // written only when error is given.
    auto dictionary = objc_cast<NSDictionary>(value);
    if (!dictionary && error) *error = "Info.plist's top level is not a dictionary (" + file.string() + ")";
    return dictionary;
}

std::string NSBundle::bundleIdentifier() const {
    auto info = infoDictionary();
    auto identifier = info ? objc_cast<NSString>(info->objectForKey("CFBundleIdentifier")) : nullptr;
    return identifier ? identifier->UTF8String() : std::string();
}

// Changes only the order of later lookups; tables already loaded stay cached per language.
void NSBundle::setPreferredLanguages(std::vector<std::string> languages) {
    languages_ = std::move(languages);
}
