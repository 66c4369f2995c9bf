// RestaurantStats: what happened in the restaurant since the scene started, in numbers. One live
// instance in the game scene (Instance); characters report to it through IStateEvents. When the
// app quits it logs the summary line:
//   "RestaurantStats: spawned 40, served 35, ate at a table 30, took a bag (no free seat) 5,
//    used the bathroom 12, went home 33, lost sales 5, longest queue wait 41.2 s"
// (on one line). Main thread only.
#pragma once

#include "Snackora.AI/Api/CharacterStateContext.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace AI {

struct RestaurantCounts {
  int64_t spawned = 0;
  int64_t served = 0;
  int64_t ateAtTable = 0;
  int64_t tookBag = 0;  ///< every seat was taken: a bag instead (still a sale)
  int64_t lostSales = 0;  ///< went home without buying: no queue place and too many waiting
  int64_t usedBathroom = 0;
  int64_t wentHome = 0;
  double longestQueueWait = 0.0;  ///< [Units: s] from joining the shop to reaching the counter
};

class RestaurantStats : public engine::Component, public IStateEvents {
 public:
  ENGINE_CLASS_NAME("AI.RestaurantStats")
  static inline engine::Ref<RestaurantStats> Instance;

  /// Events of the live instance, or nullptr.
  static IStateEvents* Live() { return Instance ? Instance.get() : nullptr; }

  void OnSpawned() { ++_counts.spawned; }
  void OnServed() override { ++_counts.served; }
  void OnSeated() override { ++_counts.ateAtTable; }
  void OnTookBag() override { ++_counts.tookBag; }
  void OnBathroomUsed() override { ++_counts.usedBathroom; }
  void OnWentHome() override { ++_counts.wentHome; }
  void OnLostSale() override { ++_counts.lostSales; }
  void OnQueueWait(double seconds) override;

  const RestaurantCounts& counts() const { return _counts; }
  /// The summary line (see the header).
  std::string Summary() const;

  void Awake() override;
  void OnApplicationQuit() override;

 private:
  RestaurantCounts _counts;
  bool _logged = false;
};

}  // namespace AI
