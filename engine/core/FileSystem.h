// File helpers for the data folder. Writes are atomic: the bytes go to a temporary file in the
// same folder, which then replaces the target by rename, so a reader sees the old or the new
// file, never a part of one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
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
/// any failure; the previous file is then untouched. The temporary file is made anew
/// (O_EXCL, O_NOFOLLOW: a file or link planted under its name is removed, never written
/// through), and the rename replaces a link at `path` itself rather than what it points to.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, Flush flush = Flush::Data,
                     std::string* error = nullptr);

/// The most bytes the game reads of one file of a kind (docs/DATA-FORMATS.md lists them); a
/// larger file is refused, not read into memory.
struct ReadLimit {
  size_t maxBytes;
  const char* kind;  ///< for the refusal: "a save", "an input script", ...
};
inline constexpr ReadLimit kSaveFile{1u << 20, "a save"};               ///< saves, prefs.json, consent, settings
inline constexpr ReadLimit kInputScript{4u << 20, "an input script"};
inline constexpr ReadLimit kContentFile{64u << 20, "a content file"};   ///< scenes, templates, assets
inline constexpr ReadLimit kImageFile{64u << 20, "a picture"};
inline constexpr ReadLimit kFontFile{32u << 20, "a font"};
inline constexpr ReadLimit kSoundFile{64u << 20, "a sound"};
inline constexpr ReadLimit kNavMeshFile{64u << 20, "a navigation mesh"};

inline constexpr const char* kMissing = "there is no such file";

enum class Links {
  Follow,  ///< resources: a link may point at content kept elsewhere
  Refuse   ///< the data folder: a planted link does not lead a read or write out of it
};

/// The whole of `path`, which must be a regular file of at most `limit.maxBytes` (a device, a
/// FIFO, a folder or a larger file is refused without blocking or reading it). Nothing, with
/// `error` set, otherwise: kMissing when there is no such file.
std::optional<std::string> ReadFile(const std::filesystem::path& path, const ReadLimit& limit = kContentFile,
                                    std::string* error = nullptr, Links links = Links::Follow);
/// Keeps `bytes` (the content of `path`, which could not be read back) in a copy beside it:
/// "<path>.corrupt", or ".corrupt.1" ... ".corrupt.99" when earlier copies exist. The game then
/// starts that data afresh and its next write replaces `path`, but the old bytes stay
/// recoverable. Returns the copy's path, or nothing (with `error` set) when it cannot be written.
std::optional<std::filesystem::path> KeepUnreadableCopy(const std::filesystem::path& path, std::string_view bytes,
                                                        std::string* error = nullptr);
/// Moves an unreadable `path` aside, unread, under the first free name of the same series
/// ("<path>.corrupt", ".corrupt.1" ... ".corrupt.99"): for files too large to copy. An earlier
/// copy is never replaced; with all names taken the file stays (nothing, with `error` set).
std::optional<std::filesystem::path> MoveUnreadableAside(const std::filesystem::path& path, std::string* error = nullptr);
/// Name of the temporary file WriteFileAtomic writes for `path` in process `pid`.
std::string TemporaryNameFor(const std::filesystem::path& path, long pid);
/// Removes, in `folder` and below, the temporary files WriteFileAtomic leaves behind when the
/// process dies between writing and renaming (kill -9, power loss): files named like
/// "<name>.data.tmp<pid>", "<name>.json.tmp<pid>" or "<name>.corrupt[.N].tmp<pid>". Nothing
/// else is touched. Call it only while holding the folder's lock (no other game writes there).
/// Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder);
/// True when `fileName` has the form of such a temporary file.
bool IsOurTemporaryName(std::string_view fileName);

/// An exclusive lock on a folder (an flock on "<folder>/snackora.lock"), held while the object
/// lives. The system drops it when the process ends in any way, kill -9 included.
class FolderLock {
 public:
  /// The lock, or nullptr with `error` set: "in use by another process" when another process
  /// holds it, the system's reason otherwise. A lock file that is a link or not a regular file
  /// is refused, not followed.
  static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& folder, std::string* error = nullptr);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : _fd(fd) {}
  int _fd;
};

/// True when `relative` stays inside a base folder: not absolute, no "..", no backslash, no NUL.
bool IsSafeRelativePath(std::string_view relative);

}  // namespace engine::FileSystem
