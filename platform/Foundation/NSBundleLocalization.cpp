/*
 * Resolves localized strings from <language>.lproj/Localizable.strings tables. Each lookup builds
 * a language order: preferred languages first, then the development region, then "en", each
 * followed by its base languages. The result is the first table holding the key as a string.
 * Tables load lazily under the bundle's table mutex and stay cached, including failed loads.
 */
#include "FileIO.h"
#include "LocalizationTables.h"
#include "NSString.h"
#include "PropertyList.h"

#include <algorithm>

namespace {

constexpr std::string_view fallbackLanguage = "en";

// "zh-Hans-CN", then "zh-Hans", then "zh".
void addWithBaseLanguages(std::vector<std::string>& order, std::string language) {
    // Example "zh-Hans-CN" adds itself, then is cut at the last '-' or '_' to "zh-Hans", then
    // "zh", then empty. Names holding '/', NUL or ".." are skipped but still shortened, and each
    // name is added only once.
    while (!language.empty()) {
        bool plain = language.find_first_of(std::string_view("/\0", 2)) == std::string::npos &&
                     language.find("..") == std::string::npos;
        if (plain && std::find(order.begin(), order.end(), language) == order.end())
            order.push_back(language);
        auto cut = language.find_last_of("-_");
        language.resize(cut == std::string::npos ? 0 : cut);
    }
}

std::shared_ptr<NSDictionary> loadTable(const std::filesystem::path& file) {
    std::string bytes;
    if (fileio::readFile(file, bytes, fileio::maxStringTableBytes, nullptr) != fileio::ReadStatus::ok)
        return nullptr;
    return objc_cast<NSDictionary>(PropertyList::parse(bytes));
}

} // namespace

std::string NSBundle::localizedStringForKey(std::string_view key) const {
    std::lock_guard lock(tables_->mutex);
    // Read once per bundle; it becomes empty when Info.plist or the key is absent, which adds
    // nothing to the order.
    if (!tables_->developmentRegion) {
        auto info = infoDictionary();
        auto region = info ? objc_cast<NSString>(info->objectForKey("CFBundleDevelopmentRegion")) : nullptr;
        tables_->developmentRegion = region ? region->UTF8String() : std::string();
    }
    std::vector<std::string> order;
    for (const auto& language : languages_)
        addWithBaseLanguages(order, language);
    addWithBaseLanguages(order, *tables_->developmentRegion);
    addWithBaseLanguages(order, std::string(fallbackLanguage));

    for (const auto& language : order) {
        auto it = tables_->byLanguage.find(language);
        // A failed load is stored as null, so that file is not read again.
        if (it == tables_->byLanguage.end())
            it = tables_->byLanguage
                     .emplace(language, loadTable(path_ / (language + ".lproj") / "Localizable.strings"))
                     .first;
        auto value = it->second ? objc_cast<NSString>(it->second->objectForKey(key)) : nullptr;
        if (value) return value->UTF8String();
    }
    return std::string(key);
}
