// CachedYields: one shared WaitForSeconds per duration, so routines that wait the same time in
// a loop do not build a new wait object each pass. The entry for exactly t is made on the first
// request for t and kept for the rest of the run. Main thread only.
#pragma once

#include "engine/core/Routine.h"

#include <memory>

namespace ZarvoApp::YieldHelper {

class CachedYields {
 public:
  /// The cached wait of `seconds` (scaled time); `co_await *CachedYields::GetWaitForSeconds(t)`.
  static std::shared_ptr<const engine::WaitForSeconds> GetWaitForSeconds(float seconds);
};

}  // namespace ZarvoApp::YieldHelper
