// SimulationOverlay: in development runs (--dev), a small text in a screen corner with the
// restaurant's counts since start, refreshed twice a second. Hidden in other runs.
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
  float _untilRefresh = 0.0f;
};

/// Registers the spawners, crowds, cars, playground and overlay with the type registry.
void RegisterSimulationTypes();

}  // namespace snackora
