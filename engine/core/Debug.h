// Debug: the game's log at three levels. Lines go to every sink: the console (stderr, warnings
// and errors marked), the log file in the data folder, and capture sinks in tests.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : int { Error = 0, Warning = 1, Info = 2 };

class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

/// Keeps every line; tests assert exact lines through it.
class CaptureLogSink final : public ILogSink {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  void Write(LogLevel level, std::string_view message) override { lines.push_back({level, std::string(message)}); }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  /// Index of the first line equal to text at or after `from`, or -1.
  int IndexOf(std::string_view text, int from = 0) const;
  int Count(std::string_view text) const;
  std::string Dump() const;
  void Clear() { lines.clear(); }
  std::vector<Line> lines;
};

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  /// Lines above this level are dropped before reaching any sink (capture sinks included).
  static void SetLevel(LogLevel level);
  static LogLevel level();
  static void AddSink(std::shared_ptr<ILogSink> sink);
  static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
  /// Console echo on stderr; on by default.
  static void SetConsoleEnabled(bool enabled);
  /// Writes to this file from now on (emptied, or created with its folder); empty path closes
  /// it. A link or anything but a regular file is refused (false, `error` set), not followed.
  /// A line the file cannot take (a full disk) is reported once on stderr and to the sinks,
  /// and again when the file takes lines once more.
  static bool OpenLogFile(const std::string& path, std::string* error = nullptr);
  static void CloseLogFile();
};

/// Installs a capture sink for the scope of a test and removes it afterwards.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  CaptureLogSink& operator*() { return *_sink; }
  CaptureLogSink* operator->() { return _sink.get(); }

 private:
  std::shared_ptr<CaptureLogSink> _sink;
};

}  // namespace engine
