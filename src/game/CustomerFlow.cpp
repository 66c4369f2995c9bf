/*
 * Carries the income's figures out to the objects that show them, one way and once a second. Start
 * looks the income up, Update runs the timer, and Apply works each setting out afresh from the
 * current figures.
 */
#include "game/CustomerFlow.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace snackora {

void CustomerFlow::Start() {
  _income = engine::Object::FindObjectOfType<Snackora::Economy::RestaurantIncome>();
  if (!_income)
    engine::Debug::LogWarning(std::string(kShortName) + ".Start: no restaurant income in the scene; customers come at the spawner's own pace.");
  if (!_spawnManager) engine::Debug::LogWarning(std::string(kShortName) + ".Start: no spawn manager to pace.");
}

void CustomerFlow::Update() {
  // The countdown starts at zero, so the first Update applies at once.
  _untilApply -= engine::Time::deltaTime();
  if (_untilApply > 0.0f) return;
  _untilApply = 1.0f;
  Apply();
}

void CustomerFlow::Apply() {
  if (!_income || !_income->applied()) return;
  const double perMinute = _income->figures().customers;
  if (perMinute != _customersPerMinute)
    engine::Debug::Log(engine::Str::Format(std::string(kShortName) + ".Apply: {0} customers a minute walk in.", perMinute));
  _customersPerMinute = perMinute;
  if (_spawnManager) _spawnManager->SetArrivalsPerMinute(perMinute);
  for (const FlowTill& till : _tills) {
    if (!till.Shop) continue;
    const double ability = _income->AbilityOf(till.Unit);
    // With the default times, ability 4 gives 5 / 4 = 1.25 s, while ability 20 gives 0.25 s,
    // raised to 0.5 s. Ability 0 skips the division and passes 0.
    const double seconds = ability > 0.0 ? std::max<double>(_minServiceSeconds, _serviceSeconds / ability) : 0.0;
    till.Shop->SetServiceSeconds(static_cast<float>(seconds));
  }
  for (const FlowCook& cook : _cooks) {
    if (!cook.Staff || !cook.Staff->stateContext() || !cook.Staff->stateContext()->Animator || cook.BaseAbility <= 0.0) continue;
    const double ratio = _income->AbilityOf(cook.Unit) / cook.BaseAbility;
    // Four times the base ability plays at double speed; a ratio of 0.25 stays at 1.
    cook.Staff->stateContext()->Animator->speed = static_cast<float>(std::max(1.0, std::sqrt(ratio)));
  }
  // At 25 customers a minute and 30 s a chair, 12.5 becomes 13 chairs.
  if (_diners) _diners->SetCustomerChairs(static_cast<int32_t>(std::ceil(perMinute * _chairSeconds / 60.0)));
}

}  // namespace snackora
