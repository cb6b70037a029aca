#pragma once
// The console's view of the screen: `snapshot PATH` writes it as a PNG at the
// device's scale; `press LABEL` holds a touch down on a control so its pressed
// look shows, `release` lifts it (which taps the control, as a finger would);
// `dump` gives every view its "frame": [x, y, width, height] in window points.
#include "Console.h"
#include "TouchInput.h"

void addScreenCommands(Console& console, Render::HostedScreen& screen, TouchInput& touch);
