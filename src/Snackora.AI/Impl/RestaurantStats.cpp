/*
 * Keeps running counts of what happens to customers and logs them as one line when the application
 * quits. The first instance to wake claims Instance, and only the claimed one reports.
 */
#include "Snackora.AI/Api/RestaurantStats.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <cstdio>

namespace AI {

void RestaurantStats::Awake() {
  if (Instance && Instance.get() != this) {
    engine::Debug::LogWarning(std::string(kFullName) + ".Awake: a second instance, the first one keeps counting");
    return;
  }
  Instance = this;
}

// Only a longer wait replaces the record: 12.0 followed by 8.5 stays 12.0.
void RestaurantStats::OnQueueWait(double seconds) { _counts.longestQueueWait = std::max(_counts.longestQueueWait, seconds); }

std::string RestaurantStats::Summary() const {
  char buf[320];
  // Bounded by the buffer: a longer text would be cut at 319 characters.
  std::snprintf(buf, sizeof buf,
                "RestaurantStats: spawned %lld, served %lld, ate at a table %lld, took a bag (no free seat) %lld, "
                "used the bathroom %lld, went home %lld, lost sales %lld, longest queue wait %.1f s",
                static_cast<long long>(_counts.spawned), static_cast<long long>(_counts.served),
                static_cast<long long>(_counts.ateAtTable), static_cast<long long>(_counts.tookBag),
                static_cast<long long>(_counts.usedBathroom), static_cast<long long>(_counts.wentHome),
                static_cast<long long>(_counts.lostSales), _counts.longestQueueWait);
  return buf;
}

void RestaurantStats::OnApplicationQuit() {
  // _logged keeps a repeated quit call from writing the summary twice.
  if (_logged || Instance.get() != this) return;
  _logged = true;
  engine::Debug::Log(Summary());
}

}  // namespace AI
