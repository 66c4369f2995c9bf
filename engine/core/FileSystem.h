// File helpers for the data folder. Writes are atomic: the bytes go to a temporary file in the
// same folder, which then replaces the target by rename, so a reader sees the old or the new
// file, never a part of one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::FileSystem {

enum class Flush {
  None,         ///< leave it to the OS (survives a crash of the game, not a power loss)
  Data,         ///< fdatasync the file before the rename
  DataAndFolder ///< also fsync the folder so the rename itself is durable
};

/// Writes `bytes` to `path` atomically, creating missing folders. False (with `error` set) on
/// any failure; the previous file is then untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, Flush flush = Flush::Data,
                     std::string* error = nullptr);
std::optional<std::string> ReadFile(const std::filesystem::path& path);
/// True when `relative` stays inside a base folder: not absolute, no "..", no backslash, no NUL.
bool IsSafeRelativePath(std::string_view relative);

}  // namespace engine::FileSystem
