#pragma once
#include <cstdint>
#include <vector>

// One decoded picture of a movie, ready to draw: 32-bit pixels, alpha in the
// high byte, in the machine's byte order (cairo's ARGB32), rows `stride` bytes apart.
struct VideoFrame {
    double time = 0; // presentation time, seconds from the movie's start
    int width = 0, height = 0, stride = 0;
    std::vector<std::uint8_t> pixels;
};

// What the container says of a movie's picture track.
struct MovieInfo {
    double duration = 0;  // seconds
    double frameRate = 0; // frames per second; 0 when the container does not say
    int width = 0, height = 0;
};
