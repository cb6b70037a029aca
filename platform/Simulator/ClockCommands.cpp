/*
 * Adds the console's `advance` command, which reads its argument as a number of seconds and moves
 * both the simulated clock and the main run loop's clock by that amount. It works only when the
 * current clock is a SimulatedClock, and it rejects any argument that is not wholly one finite
 * number.
 */
#include "ClockCommands.h"

#include <Dispatch/RunLoop.h>
#include <Foundation/Clock.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {
// Blank or empty text yields nothing. Otherwise the number between the outer spaces and tabs must
// make up the whole text.
std::optional<double> parseSeconds(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    auto last = text.find_last_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    std::string number = text.substr(first, last - first + 1);
    errno = 0;
    char* end = nullptr;
    double seconds = std::strtod(number.c_str(), &end);
    // Turns away trailing characters ("3s" stops at 's'), values too large for a double (ERANGE),
    // and "inf" or "nan", which strtod would accept.
    if (end != number.c_str() + number.size() || errno == ERANGE || !std::isfinite(seconds))
        return std::nullopt;
    return seconds;
}
} // namespace

void addClockCommands(Console& console) {
    console.addCommand("advance SECONDS",
                       "moves the simulated clock forward (a negative number moves it back)",
                       [](const std::string& argument) -> std::string {
                           auto* clock = dynamic_cast<SimulatedClock*>(&Clock::current());
                           if (!clock) return "the clock cannot be moved";
                           auto seconds = parseSeconds(argument);
                           if (!seconds) return "advance takes a number of seconds, not \"" + argument + "\"";
                           clock->advance(*seconds);
                           // What plays on the loop's clock moves on with it.
                           RunLoop::main().advanceTime(*seconds);
                           return {};
                       });
}
