// ZvLog: the SDK bundle's levelled log. A line is written when its level is at most the
// configured one (at INFOS, DEBUG lines are dropped), prefixed "[ZvLog - <LEVEL>] ", and goes to
// the engine console: ERROR as an error, WARNING as a warning, INFOS and DEBUG as plain lines.
// The level is set by the bundle core when it is created. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace ZarvoSDK {

enum class ZvLogLevel : int { ERROR = 0, WARNING = 1, INFOS = 2, DEBUG = 3 };

const char* ToString(ZvLogLevel level);

class ZvLogFormat {
 public:
  /// "[ZvLog - " + the level's name + "] " + message.
  static std::string FormatTextForLogLevel(std::string_view message, ZvLogLevel level);
  /// The console colour kept for each level ("red", "yellow", "white", "aqua"); the plain
  /// console of this game does not use it.
  static const char* ColorForLogLevel(ZvLogLevel level);
};

class ZvLog {
 public:
  static inline ZvLogLevel level = ZvLogLevel::INFOS;
  static void Log(std::string_view message, ZvLogLevel lineLevel);
};

/// "True" or "False", the way the bundle's log lines print a flag.
inline const char* BoolText(bool b) { return b ? "True" : "False"; }

}  // namespace ZarvoSDK
