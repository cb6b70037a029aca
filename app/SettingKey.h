#pragma once

namespace Quillbarrow::SettingKey {

// Keys in the standard user defaults.
inline constexpr const char* setupGuideIsShowed = "setupGuideIsShowed3";
inline constexpr const char* lastRatingRequest = "lastRatingRequest";

} // namespace Quillbarrow::SettingKey
