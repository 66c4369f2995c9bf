// PurchaseWatch: tells its owner each time the player buys something for an upgradable object of
// the scene: its mediator raised OnUpgrade and the press went through (a level, or the start of a
// timed unlock, whatever it was paid in), not for a press the balance could not pay nor for an
// unlock that ends by itself. Holds its subscriptions until Stop or destruction. Main thread only.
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
  void Stop();

 private:
  std::vector<engine::Ref<::Upgrades::UpgradableMediator>> _watched;
  ::ZarvoApp::Utils::Observer<::Upgrades::UpgradableMediator&> _observer;
  Bought _onBought;
};

}  // namespace Snackora::Guidance
