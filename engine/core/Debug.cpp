/*
 * Filters each message by level, then passes it in turn to stderr, the open log file and the
 * registered sinks. Log, LogWarning and LogError all funnel into Debug::Write, and settings, sinks
 * and file descriptor live in one state object that no lock guards. The capture sink stores what
 * passed the filter, so tests can search or print it.
 */
#include "engine/core/Debug.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace engine {

namespace {
struct LogState {
  LogLevel level = LogLevel::Info;
  bool console = true;
  std::vector<std::shared_ptr<ILogSink>> sinks;
  int fd = -1;
  std::string path;
  bool failing = false;  ///< the last line did not reach the file
};
// Built on first use, so logging also works from the initialisers of other statics.
LogState& S() {
  static LogState s;
  return s;
}
/// Appends `line` to the log file; a failure (a full disk) is told once, on stderr and to the
/// sinks, and so is the file taking lines again.
void WriteToFile(LogState& s, const std::string& line) {
  size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(s.fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A partial write loops on with the rest. If 60 of 100 bytes go in and the next call fails,
    // `done` stays at 60, the line counts as failed and its first part remains in the file.
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool failed = done < line.size();
  if (failed == s.failing) return;
  // Set before the sinks are told: a sink that logs in turn comes back here with the state already
  // changed and does not repeat the note.
  s.failing = failed;
  const std::string note =
      failed ? "Debug: the log file " + s.path + " cannot be written (" + std::strerror(errno) +
                   "); its lines are missing from here on until it can"
             : "Debug: the log file " + s.path + " is written again; lines are missing before this one";
  // The note goes to stderr even when the console echo is off, and skips the level filter.
  std::fprintf(stderr, "%s%s\n", failed ? "[Error] " : "", note.c_str());
  auto sinks = s.sinks;
  for (auto& sink : sinks) sink->Write(failed ? LogLevel::Error : LogLevel::Info, note);
}

const char* Marker(LogLevel l) {
  switch (l) {
    case LogLevel::Error: return "[Error] ";
    case LogLevel::Warning: return "[Warning] ";
    case LogLevel::Info: return "";
  }
  return "";
}
}  // namespace

void Debug::Log(std::string_view m) { Write(LogLevel::Info, m); }
void Debug::LogWarning(std::string_view m) { Write(LogLevel::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogLevel::Error, m); }

void Debug::Write(LogLevel level, std::string_view message) {
  LogState& s = S();
  // Smaller numbers are more severe: at level Warning (1), Info (2) is dropped while Error (0)
  // passes.
  if (static_cast<int>(level) > static_cast<int>(s.level)) return;
  if (s.console) {
    std::string line;
    line.reserve(message.size() + 12);
    line += Marker(level);
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  if (s.fd >= 0) WriteToFile(s, std::string(Marker(level)) + std::string(message) + '\n');
  auto sinks = s.sinks;  // a sink may remove itself
  for (auto& sink : sinks) sink->Write(level, message);
}

void Debug::SetLevel(LogLevel level) { S().level = level; }
LogLevel Debug::level() { return S().level; }
void Debug::AddSink(std::shared_ptr<ILogSink> sink) { S().sinks.push_back(std::move(sink)); }
// Matches by pointer, so a sink that was added twice loses both entries.
void Debug::RemoveSink(const std::shared_ptr<ILogSink>& sink) { std::erase(S().sinks, sink); }
void Debug::SetConsoleEnabled(bool enabled) { S().console = enabled; }

bool Debug::OpenLogFile(const std::string& path, std::string* error) {
  // Closed before any check, so after a failed call no log file is open.
  CloseLogFile();
  const auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  if (path.empty()) return fail("no file named");
  // An error here is ignored: if the folder is really missing, the open below fails and reports
  // it.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // Not through a link, and nothing but a regular file: emptying it must not empty another.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_APPEND, 0644);
  if (fd < 0) return fail(errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
  struct stat st {};
  // Checks the opened descriptor, not the path, and empties the file only once it is known to be
  // regular; O_TRUNC in the open would come too early for that.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return fail("it is not a regular file");
  }
  S().fd = fd;
  S().path = path;
  S().failing = false;
  return true;
}

void Debug::CloseLogFile() {
  LogState& s = S();
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
  s.failing = false;
}

// Compares whole lines without their level marker: "Saved" does not match "Saved 3 files".
bool CaptureLogSink::Contains(std::string_view text) const {
  return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; });
}
bool CaptureLogSink::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.level == level && l.text == text; });
}
// A negative `from` starts at 0, and one past the end gives -1. Passing the previous result plus 1
// finds the next match.
int CaptureLogSink::IndexOf(std::string_view text, int from) const {
  for (size_t i = static_cast<size_t>(std::max(from, 0)); i < lines.size(); ++i)
    if (lines[i].text == text) return static_cast<int>(i);
  return -1;
}
int CaptureLogSink::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; }));
}
std::string CaptureLogSink::Dump() const {
  std::string out;
  for (auto& l : lines) {
    out += Marker(l.level);
    out += l.text;
    out += '\n';
  }
  return out;
}

ScopedLogCapture::ScopedLogCapture() : _sink(std::make_shared<CaptureLogSink>()) { Debug::AddSink(_sink); }
ScopedLogCapture::~ScopedLogCapture() { Debug::RemoveSink(_sink); }

}  // namespace engine

namespace engine::detail {

void AssertFailed(const char* condition, const char* howToFix, const char* file, int line) {
  // Straight to stderr and the log file's stream: the logging machinery may be what is broken.
  std::fprintf(stderr, "Assertion failed: %s\n  at %s:%d\n  %s\n", condition, file, line, howToFix);
  // abort() need not flush stdio streams, so the text is pushed out first.
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::detail
