/*
 * Names the platform's text styles as one enum wrapped in a Font value, with one constant per
 * style. Sizes, line heights and names are computed from the style elsewhere, and equality
 * compares only the style.
 */
#pragma once
#include <string>

namespace SwiftUI {

// The platform's text styles; sizes are the default (large) content size.
struct Font {
    enum class Style {
        largeTitle,
        title,
        title2,
        title3,
        headline,
        body,
        callout,
        subheadline,
        footnote,
        caption
    };
    Style style = Style::body;

    static const Font largeTitle, title, title2, title3, headline, body, callout, subheadline, footnote,
        caption;

    double pointSize() const;
    double lineHeight() const;
    // headline is the only semibold style.
    bool isSemibold() const { return style == Style::headline; }
    std::string name() const;
    bool operator==(const Font&) const = default;
};

// Each constant wraps exactly one style, so Font::body == Font{} since body is also the default.
inline constexpr Font Font::largeTitle{Font::Style::largeTitle};
inline constexpr Font Font::title{Font::Style::title};
inline constexpr Font Font::title2{Font::Style::title2};
inline constexpr Font Font::title3{Font::Style::title3};
inline constexpr Font Font::headline{Font::Style::headline};
inline constexpr Font Font::body{Font::Style::body};
inline constexpr Font Font::callout{Font::Style::callout};
inline constexpr Font Font::subheadline{Font::Style::subheadline};
inline constexpr Font Font::footnote{Font::Style::footnote};
inline constexpr Font Font::caption{Font::Style::caption};

} // namespace SwiftUI
