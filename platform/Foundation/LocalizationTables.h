#pragma once
// The bundle's localization tables, kept per language once loaded. Internal to Foundation.
#include "NSBundle.h"

#include <map>
#include <mutex>
#include <optional>

struct NSBundle::Tables {
    std::mutex mutex;
    // Null for a language whose table is missing or unreadable, so it is tried once.
    std::map<std::string, std::shared_ptr<NSDictionary>, std::less<>> byLanguage;
    std::optional<std::string> developmentRegion;
};
