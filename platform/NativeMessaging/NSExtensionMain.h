#pragma once
#include "Foundation/NSExtensionRequestHandling.h"

#include <filesystem>
#include <memory>
#include <string>

// The process entry of an app extension. It creates the principal class that
// the bundle's Info.plist names under NSExtension/NSExtensionPrincipalClass
// and serves the native messages of standard input to it. Returns the exit status.
int NSExtensionMain(int argc, char* argv[]);

namespace nativemessaging {

// The principal object of the extension bundle at `bundlePath`, created with
// init; null with the reason in `error` when it can't be had.
std::shared_ptr<NSExtensionRequestHandling> loadPrincipalObject(const std::filesystem::path& bundlePath,
                                                                std::string& error);

} // namespace nativemessaging
