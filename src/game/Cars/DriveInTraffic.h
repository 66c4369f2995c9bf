// DriveInTraffic: the drive-in serves the cars a minute its level gives. Once a second it reads
// the drive-in unit's ability (cars a minute, from Snackora::Economy::RestaurantIncome found in
// the scene) and sets the traffic for it:
//   - the headway between cars is 60 ÷ ability seconds; the window serves a car in
//     `_serveShare` of it, between `_minServeSeconds` and `_maxServeSeconds` (the loader bar);
//   - as many cars of the pool (`_cars`, generated inactive, sized for the highest level) drive
//     the loop as fill one lap at that headway, and their speed is trimmed (at most by
//     `_maxSpeedTrim` either way) so that a lap, the stop included, takes exactly that many
//     headways.
// The first cars start evenly spread along the loop; later ones (the level rose) join at the
// loop's start, each once the street end is clear. The ability never falls, so no car leaves.
// Without the income (or before it is known) the first `_carsWithoutIncome` cars drive at their
// own speed and the window keeps its own time. A component on the object holding the cars; while
// the drive-in is for sale that object is hidden (AI.FurnitureSwitch) and nothing drives.
// Main thread only.
#pragma once

#include "Snackora.Economy/Api/RestaurantIncome.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "game/Cars/Car.h"

#include <string>
#include <vector>

namespace Cars {

class DriveInTraffic : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Cars.DriveInTraffic")

  // ---- editor-set ----
  engine::Ref<DriveInCabin> _cabin;
  std::vector<engine::Ref<Car>> _cars;  ///< the pool, all on the same loop
  std::string _unit = "drive_in";
  float _serveShare = 0.4f;
  float _minServeSeconds = 1.0f;  ///< [Units: s]
  float _maxServeSeconds = 4.0f;  ///< [Units: s]
  float _maxSpeedTrim = 1.6f;
  float _joinClearance = 8.0f;  ///< a new car waits until no car is this near the loop's start [Units: m]
  int32_t _carsWithoutIncome = 3;

  /// Reads the ability and sets the traffic now (also once a second).
  void Apply();
  /// Cars a minute last applied (0 before the ability is known).
  double carsPerMinute() const { return _carsPerMinute; }
  /// How many cars of the pool should be driving now (some may still wait to join).
  int32_t carsWanted() const { return _wanted; }
  int32_t carsDriving() const;

  void Start() override;
  void Update() override;

 private:
  float LapSeconds() const;  ///< one lap at the cars' own speed, without stops [Units: s]
  bool StartIsClear() const;
  void Join(Car& car, float pathTime);

  engine::Ref<Snackora::Economy::RestaurantIncome> _income;
  double _carsPerMinute = 0.0;
  int32_t _wanted = 0;
  float _speedScale = 1.0f;
  bool _spread = false;  ///< the first cars were placed
  float _untilApply = 0.0f;
};

}  // namespace Cars
