/*
 * Chooses how the session runs. Without a hosting controller, it only reads commands from standard
 * input. Otherwise it adds the screen commands and tries a desktop window, falling back to
 * standard input with a note on standard error when none opens. The prompt is shown only when
 * standard input is a terminal.
 */
#include "DeviceSession.h"
#include "DeviceWindow.h"
#include "ScreenCommands.h"
#include "SystemBrowser.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

int runDeviceSession(Console& console, bool consoleOnly) {
    auto* hosting = console.hostingController();
    if (!hosting) return console.run(std::cin, isatty(STDIN_FILENO));
    Render::HostedScreen screen(*hosting);
    TouchInput touch(screen);
    addScreenCommands(console, screen, touch);
    if (!consoleOnly && hasDisplay()) {
        std::string why;
        if (auto window = DeviceWindow::open(screen, touch, &why)) {
            installSystemBrowser(console.application(), false);
            return window->run();
        }
        std::fprintf(stderr, "note: no window (%s); reading commands from standard input\n", why.c_str());
    }
    return console.run(std::cin, isatty(STDIN_FILENO));
}
