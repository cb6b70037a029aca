// The screen through the console of the built app, as a user drives it.
#include "AppHarness.h"

#include <nlohmann/json.hpp>

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Runs the built app in console mode with its home in `home`. Any extra `options` come after
// `--home`, and `input` is fed to its standard input.
ProcessResult console(const TempFolder& home, const std::string& input,
                      std::vector<std::string> options = {}) {
    std::vector<std::string> arguments{"--console", "--home", home.path().string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return runProcess(appExecutable(), arguments, input);
}

// Every view of a dump, carried views included.
void eachView(const nlohmann::json& view, const std::function<void(const nlohmann::json&)>& visit) {
    // Pre-order: each view comes before its children. Views carried in a modifier's "content" come
    // after all the children.
    visit(view);
    for (auto& child : view["children"])
        eachView(child, visit);
    for (auto& modifier : view["modifiers"])
        if (modifier.contains("content"))
            for (auto& carried : modifier["content"])
                eachView(carried, visit);
}

std::vector<nlohmann::json> viewsOfType(const nlohmann::json& dump, const std::string& type) {
    std::vector<nlohmann::json> out;
    eachView(dump, [&](const nlohmann::json& v) {
        if (v["type"] == type) out.push_back(v);
    });
    return out;
}

std::pair<int, int> pngSize(const std::filesystem::path& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    std::pair<int, int> size{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_surface_destroy(s);
    return size;
}

} // namespace

TEST(ConsoleScreen, SnapshotWritesThePngAtTheDevicesScale) {
    struct Case {
        std::vector<std::string> options;
        std::string commands;
        std::pair<int, int> pixels;
    };
    // The phone's 1170 × 2532 pixels, the pad's 1640 × 2360, and the pad rotated, which swaps
    // width and height.
    for (auto& c : {Case{{}, "", {1170, 2532}}, Case{{"--device", "pad"}, "", {1640, 2360}},
                    Case{{"--device", "pad"}, "rotate\n", {2360, 1640}}}) {
        TempFolder home;
        auto shot = home.path() / "shot.png";
        auto run = console(home, c.commands + "snapshot " + shot.string() + "\n", c.options);
        ASSERT_EQ(run.status, 0) << run.err;
        // A snapshot that succeeds prints nothing.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(pngSize(shot), c.pixels) << c.commands;
    }
}

TEST(ConsoleScreen, ScreenCommandsSayWhatIsWrong) {
    TempFolder home;
    auto run =
        console(home, "snapshot\nsnapshot /nonexistent-folder/x.png\npress\npress Nothing Here\nrelease\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(splitLines(run.out),
              (std::vector<std::string>{
                  "error: snapshot needs the path of the PNG file to write",
                  "error: cannot write /nonexistent-folder/x.png: No such file or directory",
                  "error: press needs the label of a control",
                  "error: no control labelled \"Nothing Here\" on screen",
                  "error: no control is pressed",
              }));
}

TEST(ConsoleScreen, DumpGivesEveryViewItsFrameInWindowPoints) {
    TempFolder home;
    auto run = console(home, "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto dump = nlohmann::json::parse(run.out);
    int views = 0;
    eachView(dump, [&](const nlohmann::json& v) {
        ++views;
        // An ASSERT inside the lambda returns only from that call, so the walk goes on to the next
        // view.
        ASSERT_TRUE(v.contains("frame")) << v["type"];
        ASSERT_EQ(v["frame"].size(), 4u);
    });
    EXPECT_GT(views, 30);
    // The root fills the phone's safe area: below the 47 of the status bar, above the 34 of the home
    // indicator.
    EXPECT_EQ(dump["frame"], nlohmann::json({0, 47, 390, 763}));
    for (auto& button : viewsOfType(dump, "Button")) {
        double y = button["frame"][1], h = button["frame"][3];
        EXPECT_GE(y, 47);
        // 47 + 44 = 91 is the bottom of the navigation bar.
        EXPECT_LE(y + h, 47 + 44) << "the guide's buttons sit in the navigation bar";
    }
}

TEST(ConsoleScreen, PressShowsThePressedLookUntilReleaseTapsTheControl) {
    TempFolder home;
    // Expected output is three lines: the dump while Rate is held, the event that release sends,
    // and the dump after it.
    auto run = console(home, "tap Finish Setup\npress Rate\ndump\nrelease\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = splitLines(run.out);
    ASSERT_EQ(out.size(), 3u) << run.out;
    auto fillOfRate = [](const std::string& line) {
        auto shapes = viewsOfType(nlohmann::json::parse(line), "RoundedRectangle");
        // The fill colour is the first modifier of the first RoundedRectangle met in pre-order.
        return shapes.at(0)["modifiers"].at(0)["color"].get<std::string>();
    };
    EXPECT_EQ(fillOfRate(out[0]), "gray.opacity(0.8)");
    EXPECT_EQ(out[1], "event: review requested");
    EXPECT_EQ(fillOfRate(out[2]), "gray");
}

TEST(ConsoleScreen, WithNoDisplayTheAppReadsTheConsole) {
    TempFolder home;
    std::map<std::string, std::string> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* v = std::getenv(name)) saved[name] = v;
        unsetenv(name);
    }
    // There is no `--console` here: the app must pick the console itself.
    auto run = runProcess(appExecutable(), {"--home", home.path().string()}, "tap Finish Setup\nshow\n");
    for (auto& [name, value] : saved)
        setenv(name.c_str(), value.c_str(), 1);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("MenuIOSView"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

namespace {

// An X display number no server listens on, neither at its socket file nor
// at the abstract socket of the same name.
std::string displayWithoutServer() {
    // `/proc/net/unix` lists bound socket paths, each at the end of its line; abstract ones carry
    // a leading '@'. Matching `socket + "\n"` therefore catches both forms.
    std::ifstream unixSockets("/proc/net/unix");
    std::string sockets(std::istreambuf_iterator<char>(unixSockets), {});
    // Tries numbers upward from 4000 and returns the first one free in both places.
    for (int n = 4000;; ++n) {
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (!std::filesystem::exists(socket) && sockets.find(socket + "\n") == std::string::npos)
            return ":" + std::to_string(n);
    }
}

} // namespace

TEST(ConsoleScreen, AWindowSystemThatDoesNotAnswerGivesTheConsoleWithOneNote) {
    TempFolder runtime, fakes;
    // An xdg-open that leaves a mark: the console never hands an address to the desktop.
    std::ofstream(fakes.path() / "xdg-open")
        << "#!/bin/sh\ntouch \"" << (fakes.path() / "handed").string() << "\"\n";
    // Makes the fake xdg-open executable so that a call would run it.
    std::filesystem::permissions(fakes.path() / "xdg-open", std::filesystem::perms::owner_all);
    // The fake's folder comes first in PATH, so it shadows any real xdg-open.
    std::string path =
        "PATH=" + fakes.path().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    const std::string display = "DISPLAY=" + displayWithoutServer();
    const std::string wayland = "WAYLAND_DISPLAY=qb-no-such-compositor";
    const std::string runtimeDir = "XDG_RUNTIME_DIR=" + runtime.path().string();
    // Each row points at a window system that cannot answer: an X display with no server, a
    // missing Wayland compositor with or without a runtime folder, both together, or an unknown
    // SDL driver.
    for (const std::vector<std::string>& environment : std::vector<std::vector<std::string>>{
             {display},
             {wayland, runtimeDir},
             {wayland},
             {display, wayland, runtimeDir},
             {"SDL_VIDEODRIVER=qb-no-such-driver"},
         }) {
        SCOPED_TRACE(testing::PrintToString(environment));
        TempFolder home;
        std::vector<std::string> arguments{
            "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", "-u", "XDG_RUNTIME_DIR", path};
        arguments.insert(arguments.end(), environment.begin(), environment.end());
        arguments.insert(arguments.end(), {appExecutable().string(), "--home", home.path().string()});
        auto run =
            runProcess("/usr/bin/env", arguments, "tap Finish Setup\ntap Share Ideas / Report Bugs\nshow\n");
        ASSERT_EQ(run.status, 0) << run.err;
        auto out = splitLines(run.out);
        ASSERT_GE(out.size(), 2u) << run.out;
        // `rfind(prefix, 0) == 0` tests that the line starts with `prefix`.
        EXPECT_EQ(out[0].rfind("event: opened http", 0), 0u) << out[0];
        EXPECT_EQ(out[1], "MainIOSView");
        auto err = splitLines(run.err);
        ASSERT_EQ(err.size(), 1u) << run.err;
        EXPECT_EQ(err[0].rfind("note: no window (", 0), 0u) << err[0];
        // The marker is absent only if the fake xdg-open never ran.
        EXPECT_FALSE(std::filesystem::exists(fakes.path() / "handed"));
    }
}
