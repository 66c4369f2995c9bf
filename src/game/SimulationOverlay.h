// SimulationOverlay: in development runs (--dev), a small text in a screen corner with the
// restaurant's counts since start, refreshed twice a second. Hidden in other runs. It keeps to a
// corner no window draws in: top right on a portrait screen (the upgrade window fills the
// bottom), bottom left on a landscape one (the window fills the right-hand side).
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace snackora {

class SimulationOverlay : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Snackora.SimulationOverlay")
  engine::Ref<engine::Text> _text;

  void Start() override;
  void Update() override;

 private:
  void PlaceForScreen();

  float _untilRefresh = 0.0f;
  int _placedFor = -1;  ///< 1 landscape, 0 portrait, -1 not placed yet
};

/// Registers the spawners, crowds, cars, playground and overlay with the type registry.
void RegisterSimulationTypes();

}  // namespace snackora
