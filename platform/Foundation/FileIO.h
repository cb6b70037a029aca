#pragma once
// File access shared by the bundle and the settings store. Internal to Foundation.
#include <filesystem>
#include <string>
#include <string_view>

namespace fileio {

enum class ReadStatus { ok, missing, failed };

// Reads a whole regular file. `missing` only when nothing exists at `path`;
// anything else that stops the read (a folder, no permission) is `failed`, with a reason.
ReadStatus readFile(const std::filesystem::path& path, std::string& bytes, std::string* error);

// Replaces `path` so that a crash at any moment leaves either the old or the new
// bytes: parents created, temporary file in the same folder, fsync, rename, fsync
// of the folder. On failure the temporary file is removed and `error` says why.
bool replaceFile(const std::filesystem::path& path, std::string_view bytes, std::string* error);

// Moves `path` to "<path><suffix>", or "<path><suffix>-<n>" when that name is taken.
// Never replaces an existing file. Returns the new name, empty on failure.
std::filesystem::path moveAside(const std::filesystem::path& path, const std::string& suffix,
                                std::string* error);

} // namespace fileio
