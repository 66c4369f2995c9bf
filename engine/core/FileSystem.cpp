#include "engine/core/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::FileSystem {

namespace {
// Reads errno, so call it straight after the failed system call: a close or unlink in between
// could replace the reason. It returns false so that a caller can fail and report in one
// statement.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}
}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, Flush flush, std::string* error) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    if (error) *error = "create folder " + path.parent_path().string() + ": " + ec.message();
    return false;
  }
  // The temporary sits beside the target so the rename never crosses file systems. It is made
  // anew: whatever has its name (a dead run's leftover, a planted link) is removed first, and a
  // link is never followed.
  std::string tmp = TemporaryNameFor(path, ::getpid());
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(tmp.c_str(), kCreate, 0644);
  if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0) fd = ::open(tmp.c_str(), kCreate, 0644);
  if (fd < 0) return Fail(error, "open " + tmp);
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(error, "write " + tmp);
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (flush != Flush::None && ::fdatasync(fd) != 0) {
    Fail(error, "sync " + tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    Fail(error, "close " + tmp);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Fail(error, "rename " + tmp);
    ::unlink(tmp.c_str());
    return false;
  }
  if (flush == Flush::DataAndFolder) {
    std::string dir = path.has_parent_path() ? path.parent_path().string() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, const ReadLimit& limit, std::string* error,
                                    Links links) {
  const auto fail = [&](const std::string& what) -> std::optional<std::string> {
    if (error) *error = what;
    return std::nullopt;
  };
  // One open and one fstat, and the bytes read straight into the result: the game reads a few
  // hundred files as it starts, and on some systems opening a path costs more than reading it.
  // O_NONBLOCK: a FIFO opens at once (and is then refused) instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0));
  if (fd < 0)
    return fail(errno == ENOENT                            ? kMissing
                : errno == ELOOP && links == Links::Refuse ? "it is a symbolic link"
                                                           : std::strerror(errno));
  struct Close {
    int fd;
    ~Close() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail(S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file");
  if (static_cast<uint64_t>(st.st_size) > limit.maxBytes)
    return fail("it has " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(limit.maxBytes) +
                " allowed for " + limit.kind);
  std::string out(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  for (;;) {
    // Past the size fstat gave (a file still growing): on in small pieces, up to the limit.
    char more[4096];
    const bool full = got == out.size();
    char* into = full ? more : out.data() + got;
    const ssize_t n = ::read(fd, into, full ? sizeof more : out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::strerror(errno));
    }
    if (n == 0) break;
    if (full) out.append(more, static_cast<size_t>(n));
    got += static_cast<size_t>(n);
    if (got > limit.maxBytes)
      return fail("it grew past the " + std::to_string(limit.maxBytes) + " bytes allowed for " + limit.kind);
  }
  out.resize(got);
  return out;
}

// Judges the text alone and never looks at the disk, so symbolic links are not considered. Only a
// whole part equal to ".." is refused: "a/../b" fails, while "a/..b" and "a//b" pass.
bool IsSafeRelativePath(std::string_view relative) {
  if (relative.empty()) return false;
  if (relative.front() == '/') return false;
  if (relative.find('\\') != std::string_view::npos) return false;
  if (relative.find('\0') != std::string_view::npos) return false;
  if (relative.size() >= 2 && relative[1] == ':') return false;  // drive letters
  size_t start = 0;
  // The bound includes size() because a path ending in a slash leaves one empty last part: for
  // "a/" start becomes 2, which substr still accepts.
  while (start <= relative.size()) {
    size_t slash = relative.find('/', start);
    std::string_view part = relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

namespace {
/// "<path>.corrupt", or the first of ".corrupt.1" ... ".corrupt.99" not taken (the last one when
/// all are).
std::filesystem::path UnreadableCopyName(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path copy = path.string() + ".corrupt";
  for (int i = 1; std::filesystem::exists(copy, ec) && i < 100; ++i) copy = path.string() + ".corrupt." + std::to_string(i);
  return copy;
}
}  // namespace

std::optional<std::filesystem::path> KeepUnreadableCopy(const std::filesystem::path& path, std::string_view bytes,
                                                        std::string* error) {
  std::filesystem::path copy = UnreadableCopyName(path);
  if (!WriteFileAtomic(copy, bytes, Flush::Data, error)) return std::nullopt;
  return copy;
}

std::optional<std::filesystem::path> MoveUnreadableAside(const std::filesystem::path& path, std::string* error) {
  std::filesystem::path aside = UnreadableCopyName(path);
  std::error_code ec;
  if (std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found) {
    if (error) *error = "every name up to " + aside.filename().string() + " is taken";
    return std::nullopt;
  }
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    if (error) *error = ec.message();
    return std::nullopt;
  }
  return aside;
}

}  // namespace engine::FileSystem

namespace engine::FileSystem {

// The process id keeps the temporaries of two processes apart. Within one process a path always
// gives the same name, so writes to one path must not overlap.
std::string TemporaryNameFor(const std::filesystem::path& path, long pid) { return path.string() + ".tmp" + std::to_string(pid); }

// Works from the end: digits after the last ".tmp", then a known ending before it.
// "save.json.tmp412" leaves "save.json" and matches; "notes.txt.tmp412" does not, and neither does
// ".json.tmp412", which has no name before its ending.
bool IsOurTemporaryName(std::string_view name) {
  auto tmp = name.rfind(".tmp");
  if (tmp == std::string_view::npos || tmp + 4 == name.size()) return false;
  for (char c : name.substr(tmp + 4))
    if (c < '0' || c > '9') return false;
  std::string_view target = name.substr(0, tmp);
  auto endsWith = [&](std::string_view end) { return target.size() > end.size() && target.substr(target.size() - end.size()) == end; };
  if (endsWith(".data") || endsWith(".json") || endsWith(".corrupt")) return true;
  // "<name>.corrupt.<n>"
  auto dot = target.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == target.size()) return false;
  for (char c : target.substr(dot + 1))
    if (c < '0' || c > '9') return false;
  std::string_view before = target.substr(0, dot);
  // 8 is the length of ".corrupt". For "save.json.corrupt.3" the part before the last dot is
  // "save.json.corrupt", which matches.
  return before.size() > 8 && before.substr(before.size() - 8) == ".corrupt";
}

// An error in the walk itself, such as a missing folder, ends it with the count so far. Errors on
// a single entry go to their own error_code, so one stubborn file does not stop the rest.
int RemoveStaleTemporaries(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  auto it = std::filesystem::recursive_directory_iterator(folder, std::filesystem::directory_options::skip_permission_denied, ec);
  for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code fileEc;
    // Symbolic links are neither followed nor removed: only what we wrote ourselves goes.
    if (!it->is_regular_file(fileEc) || it->is_symlink(fileEc)) continue;
    if (!IsOurTemporaryName(it->path().filename().string())) continue;
    if (std::filesystem::remove(it->path(), fileEc)) ++removed;
  }
  return removed;
}

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string file = (folder / "snackora.lock").string();
  // Not through a link: the pid written below would truncate whatever it points to.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == ELOOP) {
      if (error) *error = file + " is a symbolic link";
    } else {
      Fail(error, "open " + file);
    }
    return nullptr;
  }
  if (struct stat st {}; ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = file + " is not a regular file";
    ::close(fd);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      if (error) *error = "in use by another process";
    } else {
      Fail(error, "lock " + file);
    }
    ::close(fd);
    return nullptr;
  }
  // The holder's process id, for a person looking at the folder; the lock is the flock itself.
  std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    ssize_t written = ::write(fd, pid.data(), pid.size());
    (void)written;  // not needed for the lock to hold
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

// Closing the descriptor releases the flock. The lock file itself stays in the folder.
FolderLock::~FolderLock() { ::close(_fd); }

}  // namespace engine::FileSystem
