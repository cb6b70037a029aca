#pragma once
// Puts new contents at a path without ever losing what stood there: the bytes
// go to a temporary file beside it, are synced, and only then renamed over
// it. A failure leaves the old file as it was and removes only the temporary
// file. Anything at the path that is not a regular file (a folder, a FIFO, a
// device, a socket) is refused before anything is opened, so nothing blocks.
// A symbolic link is followed: the file it names is replaced, the link stays.
#include <filesystem>
#include <string>

namespace Render {

// The reason when the file could not be written, empty on success.
std::string replaceFile(const std::filesystem::path& path, const std::string& contents);

} // namespace Render
