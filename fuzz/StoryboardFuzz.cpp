// Feeds arbitrary bytes to the storyboard reader as a bundle's Main.storyboard:
// it either gives a storyboard whose initial controller can be asked for, or a
// reason, and nothing in between may crash, hang or leak.
#include "FuzzFolder.h"

#include "UIKit/UIStoryboard.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto bundlePath = fuzzfolder::path() / "Fuzz.app";
    fuzzfolder::write(bundlePath / "Main.storyboard", input);
    NSBundle bundle(bundlePath);
    std::string error;
    auto storyboard = UIStoryboard::storyboardWithName("Main", bundle, &error);
    if (!storyboard) {
        if (error.empty()) std::abort();
        return 0;
    }
    auto controller = storyboard->instantiateInitialViewController(&error);
    if (!controller && error.empty()) std::abort();
    return 0;
}
