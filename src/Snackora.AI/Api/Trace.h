// Trace: one JSON line per state change of every character and car, for checking the restaurant's
// timings from outside (`--trace FILE`). Off unless a file is open; callers test On() first, so
// a run without a trace pays one pointer test per state change. Each line:
//   {"t":12.350,"id":"Customer#1042","from":"MoveToState","to":"IsAngry","place":"QueuePlace2"}
// (t: game time in seconds; place: the point, seat or "" the character is headed for). Main
// thread only.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace engine {
class Component;
}

namespace AI {

class Trace {
 public:
  /// Opens (truncates) `path`; false with `error` set when it cannot be written.
  static bool Open(const std::string& path, std::string* error = nullptr);
  static void Close();
  static bool On() { return _file != nullptr; }
  /// Writes one line; `who` names the character ("name#instance id").
  static void Change(const engine::Component* who, std::string_view from, std::string_view to, std::string_view place);

 private:
  static inline std::FILE* _file = nullptr;
};

}  // namespace AI
