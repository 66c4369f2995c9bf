// How a window request treats a busy layer (see DefaultWindowQueue::ProcessWindowRequest).
#pragma once

#include <cstdint>

namespace ZarvoApp::WindowSystem::Api {

enum class QueueTypes : int32_t {
  None = 0,         ///< shown only when the layer is free, otherwise dropped
  Queued = 1,       ///< waits behind the earlier requests of the layer
  Force = 2,        ///< drops the layer's queue and replaces the open window
  ForceQueued = 3,  ///< interrupts the open window, which comes back (a fresh copy) afterwards
};

}  // namespace ZarvoApp::WindowSystem::Api
