// SimulationOverlay: in development runs (--dev), a small text in a screen corner with the
// restaurant's counts since start, refreshed twice a second. Hidden in other runs.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace snackora {

class SimulationOverlay : public engine::Component {
 public:
  static constexpr const char* FULL_NAME = "Snackora.SimulationOverlay";
  engine::Ref<engine::Text> _text;

  void Start() override;
  void Update() override;
  std::string_view TypeName() const override { return FULL_NAME; }

 private:
  float _untilRefresh = 0.0f;
};

/// Registers the spawners, crowds, cars, playground and overlay with the type registry.
void RegisterSimulationTypes();

}  // namespace snackora
