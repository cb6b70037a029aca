#pragma once
#include "Console.h"

// `advance SECONDS`: moves the simulated clock by that many seconds (negative
// moves it back), as time passing on the device would.
void addClockCommands(Console& console);
