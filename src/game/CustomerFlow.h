// CustomerFlow: the living restaurant follows the restaurant the player has built. Once a second
// it reads the income's figures (Snackora::Economy::RestaurantIncome, found in the scene) and
//   - sends customers in at the income's customers a minute (the spawn manager's arrival rate);
//   - gives each till the purchase time of its level: `_serviceSeconds` ÷ its unit's ability,
//     at least `_minServiceSeconds` (a till still for sale keeps the buyers' own time);
//   - lets the cooks work faster as their kitchen unit grows (their animation speed);
//   - keeps for the customers the chairs they need (customers a minute × `_chairSeconds` ÷ 60,
//     rounded up): the seated crowd's diners sit only beyond them.
// Without the income (a scene built without it) nothing changes: the spawner tops up as before.
// A scene component beside the simulation. Main thread only.
#pragma once

#include "Snackora.AI/Api/Kitchen.h"
#include "Snackora.AI/Api/Shop.h"
#include "Snackora.Economy/Api/RestaurantIncome.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "game/Spawner/SpawnManager.h"
#include "game/Static_Crowd/Audience.h"

#include <string>
#include <vector>

namespace snackora {

/// A cook and the kitchen unit whose level sets how fast it works.
struct FlowCook {
  ENGINE_CLASS_NAME("Snackora.FlowCook")
  engine::Ref<AI::Kitchen::KitchenStaff> Staff;
  std::string Unit;
  double BaseAbility = 1.0;  ///< the unit's ability at which the cook works at normal speed
};

/// A till and the unit whose level sets its pace.
struct FlowTill {
  ENGINE_CLASS_NAME("Snackora.FlowTill")
  engine::Ref<Shop::Shop> Shop;
  std::string Unit;
};

class CustomerFlow : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Snackora.CustomerFlow")

  // ---- editor-set ----
  engine::Ref<Spawner::SpawnManager> _spawnManager;
  std::vector<FlowTill> _tills;
  float _serviceSeconds = 5.0f;     ///< a purchase at a till of ability 1 [Units: s]
  float _minServiceSeconds = 0.5f;  ///< [Units: s]
  engine::Ref<Static_Crowd::StaticCustomersManager> _diners;
  float _chairSeconds = 30.0f;  ///< how long a customer who eats holds a chair, walks included [Units: s]
  /// The cooks: each works (its animation plays) at √(ability ÷ BaseAbility) of normal speed,
  /// never slower than normal, so every kitchen level is seen at the stoves.
  std::vector<FlowCook> _cooks;

  /// Reads the income and sets the pace now (also once a second).
  void Apply();
  /// The customers a minute last applied (0 before the income is known).
  double customersPerMinute() const { return _customersPerMinute; }

  void Start() override;
  void Update() override;

 private:
  engine::Ref<Snackora::Economy::RestaurantIncome> _income;
  double _customersPerMinute = 0.0;
  float _untilApply = 0.0f;
};

}  // namespace snackora
