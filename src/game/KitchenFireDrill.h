// KitchenFireDrill: the scene wiring between the kitchen's fire flag and the people in it. When
// the flag turns on (the developer command), the flames start and every cook panics, then goes
// back to fight the fire from its place; the cook at the fire's place puts it out, which clears
// the flag (the smoke goes and the developer switch shows it off). Switching the flag off puts
// the flames out at once; switching it on again starts a new fire.
#pragma once

#include "Snackora.AI/Api/Kitchen.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

#include <vector>

namespace snackora {

class KitchenFireDrill : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Snackora.KitchenFireDrill")

  void Start() override;
  void Update() override;

 private:
  bool _wasActive = false;
  std::vector<engine::Ref<AI::Kitchen::KitchenStaff>> _staff;
  engine::Ref<AI::Kitchen::Fire> _fire;
};

}  // namespace snackora
