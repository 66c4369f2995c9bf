/*
 * Hooks one shared observer to the mediators found in the scene and passes on only the upgrades
 * that went through.
 */
#include "Snackora.Guidance/Api/PurchaseWatch.h"

#include "engine/core/Object.h"

namespace Snackora::Guidance {

void PurchaseWatch::Start(Bought onBought) {
  // Runs first because Stop unsubscribes through the current _observer, which is replaced below.
  Stop();
  _onBought = std::move(onBought);
  _observer = ::ZarvoApp::Utils::MakeObserver<::Upgrades::UpgradableMediator&>([this](::Upgrades::UpgradableMediator& m) {
    if (m.LastUpgradeWentThrough() && _onBought) _onBought(m);
  });
  for (auto* m : engine::Object::FindObjectsOfType<::Upgrades::UpgradableMediator>(true)) {
    _watched.emplace_back(m);
    m->OnUpgrade().Add(_observer);
  }
}

void PurchaseWatch::Stop() {
  for (auto& m : _watched)
    if (m) m->OnUpgrade().Remove(_observer);
  _watched.clear();
  _onBought = nullptr;
}

}  // namespace Snackora::Guidance
