/*
 * Adds snapshot, press and release to the console and sets the decorator that gives each dumped
 * node its laid-out frame. The lambdas keep the screen and touch by reference, so both must
 * outlive any use of these commands.
 */
#include "ScreenCommands.h"

#include <cmath>

namespace {
// Frames in the dump to a thousandth of a point, so sums of fractions read plainly.
double tidy(double v) {
    // 0.1 + 0.2 (0.30000000000000004) becomes 0.3, and 10.12345 becomes 10.123.
    return std::round(v * 1000) / 1000;
}
} // namespace

void addScreenCommands(Console& console, Render::HostedScreen& screen, TouchInput& touch) {
    console.addCommand("snapshot PATH", "writes the screen as a PNG at the device's scale",
                       [&screen](const std::string& path) -> std::string {
                           if (path.empty()) return "snapshot needs the path of the PNG file to write";
                           // The snapshot's returned text becomes the command's error, so an empty
                           // result means the PNG was written.
                           return screen.snapshot(path);
                       });
    console.addCommand("press LABEL", "holds a touch down on a control, so its pressed look shows",
                       [&touch](const std::string& label) -> std::string {
                           if (label.empty()) return "press needs the label of a control";
                           if (!touch.press(label)) return "no control labelled \"" + label + "\" on screen";
                           return {};
                       });
    console.addCommand("release", "lifts the touch, which taps the control",
                       [&touch](const std::string&) -> std::string {
                           return touch.release() ? std::string() : std::string("no control is pressed");
                       });
    console.setDumpDecorator([&screen](const SwiftUI::GraphNode& node, nlohmann::json& out) {
        // Nodes the layout has no frame for get no "frame" key at all.
        if (auto* f = screen.layout().frame(node))
            out["frame"] = {tidy(f->x), tidy(f->y), tidy(f->width), tidy(f->height)};
    });
}
