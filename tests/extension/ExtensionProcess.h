#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// One message as the browser frames it: native-order 32-bit length, then the bytes.
std::string frame(std::string_view body);
std::string lengthPrefix(std::uint32_t length);

// The built extension executable inside its bundle.
std::filesystem::path builtExtension();

struct ProcessResult {
    int status = -1; // exit status; -1 when it did not exit normally
    std::string output;
    std::string diagnostics;
};

// Runs `executable` with `input` as its standard input, as a browser starts a native-messaging host.
ProcessResult runExtension(const std::filesystem::path& executable, const std::string& input);
