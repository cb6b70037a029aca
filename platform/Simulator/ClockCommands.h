#pragma once
#include "Console.h"

// `advance SECONDS`: moves the simulated clock by that many seconds (negative
// moves it back), as time passing on the device would. Time going forward
// also moves the run loop's clock, so a playing movie plays on by as much.
void addClockCommands(Console& console);
