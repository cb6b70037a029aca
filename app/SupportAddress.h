#pragma once
#include <string_view>

namespace Quillbarrow::SupportAddress {

// Where users reach the product's support. The e-mail address and the form's
// address are part of the help texts' keys: changing one changes those keys.
inline constexpr std::string_view page = "https://quillbarrow.example/support/";
inline constexpr std::string_view email = "support@quillbarrow.example";
inline constexpr std::string_view feedbackForm = "https://quillbarrow.example/feedback";

} // namespace Quillbarrow::SupportAddress
