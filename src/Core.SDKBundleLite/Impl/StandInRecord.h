// StandInRecord: what the vendor SDK stand-ins were asked, per module, in order and exactly as
// each call was made ("LogAppEvent(level_up, {(score,12)})"). The developer's consent preview
// reads it; tests may clear it. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace ZarvoSDK {

class StandInRecord {
 public:
  static void Append(const std::string& module, std::string call) { Calls()[module].push_back(std::move(call)); }
  static std::map<std::string, std::vector<std::string>>& Calls() {
    static std::map<std::string, std::vector<std::string>> calls;
    return calls;
  }
  static void Clear() { Calls().clear(); }
};

}  // namespace ZarvoSDK
