#pragma once
// The app's movie, and small broken movies made from it for the cases the
// player must refuse.
#include "AppHarness.h"

#include <filesystem>
#include <string>

inline std::filesystem::path bundledMovie() {
    return appBundlePath() / "iosInstall.m4v";
}

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

struct BadMovie {
    const char* name;
    std::string (*bytes)(); // the file's content
};
// Empty; text; the movie cut in half; the movie with its picture codec
// renamed to one the libraries have no decoder for.
const std::vector<BadMovie>& badMovies();
