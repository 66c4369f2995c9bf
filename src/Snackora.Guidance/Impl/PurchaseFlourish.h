// PurchaseFlourish: a purchase that feels like one. Each time the player buys a level, a burst of
// gold coins springs from the object (the till rings through GameSounds, which hears the soft
// currency fall). One particle emitter is made at start and moved to each object bought. A view
// on the upgrade window's pop-up manager object; main thread only.
#pragma once

#include "Snackora.Guidance/Api/PurchaseWatch.h"
#include "ZarvoApp.Core.Views/ExtendedView.h"
#include "engine/core/ClassName.h"
#include "engine/render/ParticleSystem.h"

namespace Snackora::Guidance {

class PurchaseFlourish : public ZarvoApp::Core::ExtendedView<> {
 public:
  ENGINE_CLASS_NAME("Snackora.Guidance.PurchaseFlourish")

  int32_t _coins = 40;        ///< editable: coins in a burst
  float _height = 1.5f;       ///< editable [Units: m] over the object's place

  void ExtendedStart() override;
  void OnDestroy() override;

  engine::ParticleSystem* burst() const { return _burst.get(); }
  int32_t bursts() const { return _bursts; }

 private:
  void Burst(::Upgrades::UpgradableMediator& bought);

  PurchaseWatch _watch;
  engine::Ref<engine::ParticleSystem> _burst;
  int32_t _bursts = 0;
};

}  // namespace Snackora::Guidance
