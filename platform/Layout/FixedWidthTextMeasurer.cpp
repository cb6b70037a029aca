/*
 * Measures text as if every character had the same advance, counting UTF-8 code points rather than
 * bytes. Without a width the text is one line; with a width, words split at spaces are packed
 * greedily onto lines. The height is the line count times the font's line height.
 */
#include "TextMeasurer.h"

#include <algorithm>
#include <vector>

namespace Layout {
namespace {

// Counts bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is two bytes but counts once.
std::size_t characters(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // Splits at single spaces; leading, trailing or repeated spaces make no empty words.
    while (start <= text.size()) {
        auto end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

} // namespace

Size FixedWidthTextMeasurer::measure(std::string_view text, const TextStyle& style,
                                     std::optional<double> width) const {
    if (text.empty()) return {};
    double line = style.font.lineHeight();
    // Unwrapped, the spaces count toward the width.
    if (!width) return {static_cast<double>(characters(text)) * advance_, line};
    double widest = 0, current = -1; // current: the open line's width, -1 when none is open
    int lines = 0;
    for (auto word : words(text)) {
        double w = static_cast<double>(characters(word)) * advance_;
        // A word joins the open line if it fits after one space; a word wider than `width` still
        // takes a line of its own, so the result can be wider than asked.
        if (current >= 0 && current + advance_ + w <= *width) {
            current += advance_ + w;
        } else {
            if (current >= 0) widest = std::max(widest, current);
            current = w;
            ++lines;
        }
    }
    widest = std::max(widest, current);
    // Text of only spaces has no words: it measures 0 wide and one line high.
    return {widest, std::max(lines, 1) * line};
}

} // namespace Layout
