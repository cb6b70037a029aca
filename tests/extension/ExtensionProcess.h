#pragma once
// Runs the built extension as a browser starts a native-messaging host.
#include "AppHarness.h"
#include "Framing.h"

#include <filesystem>

// The built extension executable inside its bundle.
std::filesystem::path builtExtension();
