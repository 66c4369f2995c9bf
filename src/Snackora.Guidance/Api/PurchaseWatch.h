// PurchaseWatch: tells its owner when an upgradable object of the scene goes up a level through
// the player (its mediator raised OnUpgrade and its level rose), never for the level a unit had
// when the watch started. Holds its subscriptions until Stop or destruction. Main thread only.
#pragma once

#include "Tramwick.Upgrades/Api/UpgradableMediator.h"

#include <functional>
#include <vector>

namespace Snackora::Guidance {

class PurchaseWatch {
 public:
  using Bought = std::function<void(::Upgrades::UpgradableMediator&)>;

  PurchaseWatch() = default;
  PurchaseWatch(const PurchaseWatch&) = delete;
  PurchaseWatch& operator=(const PurchaseWatch&) = delete;
  ~PurchaseWatch() { Stop(); }

  /// Watches every mediator of the scene from now on.
  void Start(Bought onBought);
  /// Notes the level of mediators that were not bound to their unit yet at Start (call it now and
  /// then; a level is known from the first call after the mediator has bound).
  void Refresh();
  void Stop();

 private:
  struct Watched {
    engine::Ref<::Upgrades::UpgradableMediator> mediator;
    int32_t level = 0;
  };
  std::vector<Watched> _watched;
  ::ZarvoApp::Utils::Observer<::Upgrades::UpgradableMediator&> _observer;
  Bought _onBought;
};

}  // namespace Snackora::Guidance
