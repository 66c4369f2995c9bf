// SessionClock: the saved record of when the game last ran and what it earned meanwhile that is
// not collected yet ("General/session_clock.data").
#pragma once

#include "ZarvoApp.DataSaving/Api/ISaveable.h"
#include "engine/core/ClassName.h"

#include <string>

namespace Snackora::Economy {

class SessionClock : public ZarvoApp::DataSaving::Api::ISaveable {
 public:
  ENGINE_CLASS_NAME("Snackora.Economy.SessionClock")
  static constexpr const char* PATH = "General/session_clock";

  double LastSeen = 0.0;  ///< [Units: s since 1970, wall clock] 0: never
  double Pending = 0.0;   ///< soft currency earned while away, not collected yet

  std::string GetPath() const override { return PATH; }
  bool IsExplicitSavingEnabled() const override { return false; }
};

}  // namespace Snackora::Economy
