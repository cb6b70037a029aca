#pragma once
// File access shared by the bundle, the settings store and the storyboard reader.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace fileio {

enum class ReadStatus { ok, missing, failed };

// Limits on what each kind of file may hold: far above any real one, low enough
// that a runaway file cannot take the memory or the start-up time.
inline constexpr std::size_t maxSettingsBytes = 4u << 20;
inline constexpr std::size_t maxStringTableBytes = 4u << 20;
inline constexpr std::size_t maxInfoPlistBytes = 1u << 20;
inline constexpr std::size_t maxStoryboardBytes = 8u << 20;

// Reads a whole regular file of at most `maxBytes`. `missing` only when nothing
// exists at `path`; anything else that stops the read is `failed`, with a reason:
// a folder, a FIFO, a device or a socket (refused without blocking), a symbolic
// link loop, no permission, or a file over the limit.
ReadStatus readFile(const std::filesystem::path& path, std::string& bytes, std::size_t maxBytes,
                    std::string* error);

// Replaces `path` so that a crash at any moment leaves either the old or the new
// bytes: parents created, temporary file in the same folder, fsync, rename, fsync
// of the folder. On failure the temporary file is removed and `error` says why.
bool replaceFile(const std::filesystem::path& path, std::string_view bytes, std::string* error);

// Moves `path` to "<path><suffix>", or "<path><suffix>-<n>" when that name is taken.
// Never replaces an existing file. Returns the new name, empty on failure.
std::filesystem::path moveAside(const std::filesystem::path& path, const std::string& suffix,
                                std::string* error);

} // namespace fileio
