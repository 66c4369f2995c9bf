#include "Snackora.Guidance/Api/PurchaseWatch.h"

#include "engine/core/Object.h"

namespace Snackora::Guidance {

void PurchaseWatch::Start(Bought onBought) {
  Stop();
  _onBought = std::move(onBought);
  _observer = ::ZarvoApp::Utils::MakeObserver<::Upgrades::UpgradableMediator&>([this](::Upgrades::UpgradableMediator& m) {
    for (Watched& w : _watched)
      if (w.mediator.get() == &m) {
        const int32_t now = m.CurrentLevel();
        const bool rose = w.level >= 0 && now > w.level;
        w.level = now;
        if (rose && _onBought) _onBought(m);
        return;
      }
  });
  for (auto* m : engine::Object::FindObjectsOfType<::Upgrades::UpgradableMediator>(true)) {
    _watched.push_back({engine::Ref<::Upgrades::UpgradableMediator>(m), m->IsBound() ? m->CurrentLevel() : -1});
    m->OnUpgrade().Add(_observer);
  }
}

void PurchaseWatch::Refresh() {
  for (Watched& w : _watched)
    if (w.level < 0 && w.mediator && w.mediator->IsBound()) w.level = w.mediator->CurrentLevel();
}

void PurchaseWatch::Stop() {
  for (Watched& w : _watched)
    if (w.mediator) w.mediator->OnUpgrade().Remove(_observer);
  _watched.clear();
  _onBought = nullptr;
}

}  // namespace Snackora::Guidance
