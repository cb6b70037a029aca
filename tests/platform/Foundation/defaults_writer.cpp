// Writes settings in a loop until killed (bounded in rounds and time), for the crash test.
// Usage: defaults_writer <store file>. Prints "ready" once it has written one whole round.
#include "DefaultsWriterPayload.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <store file>\n", argv[0]);
        return 2;
    }
    NSUserDefaults defaults(argv[1]);
    auto stored = objc_cast<NSNumber>(defaults.objectForKey("count"));
    std::int64_t round = stored ? stored->longLongValue() + 1 : 0;
    // One whole round before "ready": however slow the machine, every kill comes
    // after a finished write, so each round of the test has something to check.
    writerpayload::writeRound(defaults, round++);
    std::printf("ready\n");
    std::fflush(stdout);

    constexpr int maxRounds = 100000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; i < maxRounds && std::chrono::steady_clock::now() < deadline; ++i, ++round)
        writerpayload::writeRound(defaults, round);
    return 0;
}
