// PopupWindowsManager: opens the upgrade window when an area asks for it (OpenUpgradeWindowSignal):
// the window's object is activated and filled with the area's title and objects, priced in the
// soft currency and in gems (each through a CurrencyAdapter). The window is hidden once the game state is ready.
// The room pop-up, the worker window and the wallet are held for later use.
// Main thread only; a view in the game canvas.
#pragma once

#include "Tramwick.Economics/ICurrency.h"
#include "Tramwick.Economics/Wallet.h"
#include "Tramwick.Upgrades/Api/UpgradeSignals.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrencyBalance.h"
#include "ZarvoApp.Core.Views/ExtendedView.h"
#include "engine/core/ClassName.h"

#include <memory>
#include <string_view>

namespace Tramwick::UI {

class UpgradeWindowView;
class RoomUnlockPopupView;
class WorkerWindowView;

class PopupWindowsManager : public ZarvoApp::Core::ExtendedView<> {
 public:
  ENGINE_CLASS_NAME("Tramwick.UI.PopupWindowsManager")

  engine::Ref<UpgradeWindowView> _upgradeWindow;       ///< editable
  engine::Ref<RoomUnlockPopupView> _roomUnlockPopup;  ///< editable
  engine::Ref<WorkerWindowView> _workerWindow;        ///< editable

  engine::inject::Inject<OpenUpgradeWindowSignal> UpgradeWindowSignal{this};
  engine::inject::Inject<Tramwick::Economics::Wallet> Wallet{this, engine::inject::Optional};
  engine::inject::Inject<ZarvoApp::Balance::Currency::Api::ICurrencyBalance> Balance{this};

  void ExtendedStart() override;
  void OnDestroy() override;
  void OpenUpgradeWindow(const Tramwick::Upgrades::AreaUpgradeData& data);

  const std::shared_ptr<Tramwick::Economics::ICurrency>& currency() const { return _currency; }

 private:
  std::shared_ptr<Tramwick::Economics::ICurrency> _currency;
  std::shared_ptr<Tramwick::Economics::ICurrency> _hardCurrency;
  int32_t _listener = -1;
};

}  // namespace Tramwick::UI
