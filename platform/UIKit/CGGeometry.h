#pragma once

struct CGSize {
    double width = 0, height = 0;
    bool operator==(const CGSize&) const = default;
};

struct CGRect {
    double x = 0, y = 0, width = 0, height = 0;
    CGSize size() const { return {width, height}; }
    bool operator==(const CGRect&) const = default;
};
