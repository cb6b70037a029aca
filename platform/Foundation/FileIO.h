#pragma once
// File access shared by the bundle, the settings store and the storyboard reader.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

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

// The longest file name most file systems take (NAME_MAX).
inline constexpr std::size_t maxNameBytes = 255;

// `name` itself when `room` more bytes still fit beside it in one file name; else its
// start and a hash of all of it, so that different long names stay different.
std::string shortenedName(const std::string& name, std::size_t room);

// The name of a temporary file that `replaceFile` writes beside `targetName`: short
// (about 50 bytes) whatever the target's name, so that any file that can exist can be replaced.
std::string temporaryName(const std::string& targetName, pid_t writer, unsigned long counter);

// Removes the temporary files of `target` whose writer is no longer running (killed
// mid-write); returns how many. Files of other targets and of running writers stay.
int removeAbandonedTemporaries(const std::filesystem::path& target);

// Moves `path` to "<path><suffix>", or "<path><suffix>-<n>" when that name is taken.
// Never replaces an existing file. Returns the new name, empty on failure.
std::filesystem::path moveAside(const std::filesystem::path& path, const std::string& suffix,
                                std::string* error);

} // namespace fileio
