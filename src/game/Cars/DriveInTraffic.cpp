/*
 * Turns the drive-in's ability into a number of cars, their speed and the serving time at the
 * window. Update calls Apply about once a second; Apply works out the three values from the lap
 * time, passes them on to the cabin and the driving cars, and then brings in cars that are still
 * missing. The number of wanted cars only grows, and cars are taken from the pool in list order.
 */
#include "game/Cars/DriveInTraffic.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Cars {

void DriveInTraffic::Start() {
  _income = engine::Object::FindObjectOfType<Snackora::Economy::RestaurantIncome>();
  if (!_income)
    engine::Debug::LogWarning(std::string(kShortName) + ".Start: no restaurant income in the scene; the drive-in keeps its own pace.");
  if (_cars.empty()) engine::Debug::LogWarning(std::string(kShortName) + ".Start: no cars to drive.");
}

void DriveInTraffic::Update() {
  _untilApply -= engine::Time::deltaTime();
  // The countdown starts at zero, so the first Update applies at once.
  if (_untilApply > 0.0f) return;
  _untilApply = 1.0f;
  Apply();
}

// Taken from the first car with a positive speed. The straight distances between waypoints are
// summed, so a curved path is only approximated. A result of 0 makes Apply leave the pace as it
// is.
float DriveInTraffic::LapSeconds() const {
  for (const engine::Ref<Car>& car : _cars) {
    if (!car || car->_duration <= 0.0f) continue;
    const std::vector<engine::Vector3>& w = car->_path.waypoints;
    float length = 0.0f;
    for (size_t i = 1; i < w.size(); ++i) length += engine::Vector3::Distance(w[i - 1], w[i]);
    return length / car->_duration;
  }
  return 0.0f;
}

int32_t DriveInTraffic::carsDriving() const {
  int32_t n = 0;
  for (const engine::Ref<Car>& car : _cars) n += car && car->gameObject()->activeSelf() ? 1 : 0;
  return n;
}

bool DriveInTraffic::StartIsClear() const {
  for (const engine::Ref<Car>& car : _cars) {
    // Cars not yet driving are skipped, so a parked one near the start does not block the others.
    if (!car || !car->gameObject()->activeSelf() || car->_path.waypoints.empty()) continue;
    if (engine::Vector3::Distance(car->transform()->position(), car->_path.waypoints.front()) < _joinClearance) return false;
  }
  return true;
}

void DriveInTraffic::Join(Car& car, float pathTime) {
  car.SetSpeedScale(_speedScale);
  if (car.pathTween()) {
    car.SetPathTime(pathTime);  // it drove before: back to its place on the loop
  } else {
    car._initialTime = pathTime;  // its Start puts it there
  }
  car.gameObject()->SetActive(true);
}

void DriveInTraffic::Apply() {
  if (_income && !_income->applied()) return;  // the drive-in's level is not known yet
  const int32_t pool = static_cast<int32_t>(_cars.size());
  const double ability = _income ? _income->AbilityOf(_unit) : 0.0;
  const float lap = LapSeconds();
  if (ability > 0.0 && lap > 0.0f) {
    const double headway = 60.0 / ability;
    const double serve = std::clamp<double>(_serveShare * headway, _minServeSeconds, _maxServeSeconds);
    // At 12 cars a minute the headway is 5 s and the stop 0.4 × 5 = 2 s. A lap of 30 s then gives
    // 32 / 5 = 6.4, so 6 cars.
    const auto fit = static_cast<int32_t>(std::lround((lap + serve) / headway));
    // The ability never falls: no car leaves the loop.
    _wanted = std::max(_wanted, std::clamp<int32_t>(fit, 1, std::max<int32_t>(pool, 1)));
    // A lap, the stop included, takes `_wanted` headways.
    const double drive = _wanted * headway - serve;
    // In that example 6 × 5 − 2 = 28 s remain for driving, so the scale is 30 / 28, about 1.07.
    // When the stop uses up all the time, the highest trim is taken.
    const double scale = drive > 0.0 ? lap / drive : _maxSpeedTrim;
    const double trimmed = std::clamp<double>(scale, 1.0 / _maxSpeedTrim, _maxSpeedTrim);
    _speedScale = static_cast<float>(trimmed);
    if (_cabin) _cabin->SetServeSeconds(static_cast<float>(serve));
    // Compared with the last applied value, so the messages appear when the ability changes and
    // not every second.
    if (ability != _carsPerMinute) {
      engine::Debug::Log(engine::Str::Format(std::string(kShortName) + ".Apply: {0} cars a minute, {1} on the loop, {2} s at the window.",
                                             ability, _wanted, std::round(serve * 100.0) / 100.0));
      if (trimmed != scale)
        engine::Debug::LogWarning(std::string(kShortName) + ".Apply: the cars cannot keep that pace.");
    }
    _carsPerMinute = ability;
  } else if (!_income) {
    _wanted = std::max(_wanted, std::min(_carsWithoutIncome, pool));
  }

  // Cars that join later get the same scale in Join.
  for (const engine::Ref<Car>& car : _cars)
    if (car && car->gameObject()->activeSelf()) car->SetSpeedScale(_speedScale);

  if (!_spread) {
    // The first cars: evenly along the loop.
    _spread = true;
    // With 6 cars and a lap of 30 s they start at 0, 5, 10, 15, 20 and 25 s. When no car is wanted
    // the loop does not run, so nothing is divided by zero.
    for (int32_t i = 0; i < _wanted && i < pool; ++i)
      if (_cars[i]) Join(*_cars[i], lap * static_cast<float>(i) / static_cast<float>(_wanted));
    return;
  }
  // Later ones, one at a time, from the street end.
  for (int32_t i = 0; i < _wanted && i < pool; ++i) {
    if (!_cars[i] || _cars[i]->gameObject()->activeSelf()) continue;
    if (StartIsClear()) Join(*_cars[i], 0.0f);
    // Ends the search at the first parked car, whether or not it could join, so one Apply adds at
    // most one.
    break;
  }
}

}  // namespace Cars
