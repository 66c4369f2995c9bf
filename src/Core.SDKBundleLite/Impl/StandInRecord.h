// StandInRecord: what the vendor SDK stand-ins were asked, per module, in order and exactly as
// each call was made ("LogAppEvent(level_up, {(score,12)})"). The developer's consent preview
// reads it; tests may clear it. Only the newest KEPT_PER_MODULE calls of a module are kept (the
// log has them all); `dropped` counts the older ones. Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>

namespace ZarvoSDK {

class StandInRecord {
 public:
  static constexpr size_t KEPT_PER_MODULE = 256;
  struct Module {
    std::deque<std::string> calls;  ///< oldest first
    size_t dropped = 0;             ///< calls made before the oldest kept one
  };

  static void Append(const std::string& module, std::string call) {
    Module& m = Modules()[module];
    m.calls.push_back(std::move(call));
    if (m.calls.size() > KEPT_PER_MODULE) {
      m.calls.pop_front();
      ++m.dropped;
    }
  }
  static std::map<std::string, Module>& Modules() {
    static std::map<std::string, Module> modules;
    return modules;
  }
  static void Clear() { Modules().clear(); }
};

}  // namespace ZarvoSDK
