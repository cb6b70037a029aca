#pragma once
#include <optional>
#include <string>

// The application's entry: creates the application and its delegate (by
// runtime class name), connects the first scene from the Info.plist's scene
// manifest and the storyboard, and runs the main loop. Returns the process
// status; a launch that cannot proceed ends with a message and status 1.
int UIApplicationMain(int argc, char** argv, const std::optional<std::string>& principalClassName,
                      const std::string& delegateClassName);
