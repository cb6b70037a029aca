#pragma once
// What the simulator does once the app has launched: shows the screen in a
// window when there is a display (and --console was not given), otherwise
// reads console commands from standard input. Either way the console knows
// the screen commands (snapshot, press, release, frames in dump). Addresses
// go to the desktop's browser only from the window.
#include "Console.h"

int runDeviceSession(Console& console, bool consoleOnly);
