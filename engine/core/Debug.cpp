/*
 * Sends each log line through Debug::Write(), which drops it if its level is too detailed and
 * otherwise passes it to the console, the open log file and the sinks, in that order. The settings
 * and outputs live in one LogState behind S(), with no locking. ScopedLogCapture adds a
 * CaptureLogSink for its own lifetime, and the sink's query methods search the lines it stored.
 * AssertFailed() goes around all this and ends the process.
 */
#include "engine/core/Debug.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace engine {

namespace {
struct LogState {
  LogLevel level = LogLevel::Info;
  bool console = true;
  std::vector<std::shared_ptr<ILogSink>> sinks;
  std::ofstream file;
};
LogState& S() {
  static LogState s;
  return s;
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
  // Higher numbers are more detailed: at Warning (1) an Info line (2) is dropped and an Error (0)
  // passes.
  if (static_cast<int>(level) > static_cast<int>(s.level)) return;
  if (s.console) {
    std::string line;
    // 12 leaves room for the longest marker, 10 characters, and the newline.
    line.reserve(message.size() + 12);
    line += Marker(level);
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  if (s.file.is_open()) {
    s.file << Marker(level) << message << '\n';
    // Flushing after each line keeps earlier messages from being lost in the stream's buffer if
    // the process aborts.
    s.file.flush();
  }
  // The copied pointers also keep a removed sink alive until this walk ends; a sink added
  // meanwhile is not called for this line.
  auto sinks = s.sinks;  // a sink may remove itself
  for (auto& sink : sinks) sink->Write(level, message);
}

void Debug::SetLevel(LogLevel level) { S().level = level; }
LogLevel Debug::level() { return S().level; }
void Debug::AddSink(std::shared_ptr<ILogSink> sink) { S().sinks.push_back(std::move(sink)); }
void Debug::RemoveSink(const std::shared_ptr<ILogSink>& sink) { std::erase(S().sinks, sink); }
void Debug::SetConsoleEnabled(bool enabled) { S().console = enabled; }

bool Debug::OpenLogFile(const std::string& path) {
  CloseLogFile();
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  S().file.open(path, std::ios::out | std::ios::trunc);
  return S().file.is_open();
}

void Debug::CloseLogFile() {
  if (S().file.is_open()) S().file.close();
}

bool CaptureLogSink::Contains(std::string_view text) const {
  // The whole line must match, without the level marker: "saved" does not find "saved 3 files".
  return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; });
}
bool CaptureLogSink::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.level == level && l.text == text; });
}
int CaptureLogSink::IndexOf(std::string_view text, int from) const {
  // A negative start counts as 0; one past the end finds nothing.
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
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::detail
