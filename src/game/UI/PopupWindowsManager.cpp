/*
 * Builds the currency adapters once at start, then listens for upgrade requests and passes each
 * one's title and objects to a single shared window.
 */
#include "game/UI/PopupWindowsManager.h"

#include "UI/CurrencyAdapter.h"
#include "ZarvoApp.Balance/Api/Currency/DefaultCurrencies.h"
#include "engine/core/Debug.h"
#include "game/UI/UpgradeWindowView.h"

namespace Tramwick::UI {

void PopupWindowsManager::ExtendedStart() {
  auto soft = Balance ? ZarvoApp::Balance::Currency::Api::GetSoftCurrency(*Balance) : nullptr;
  if (soft) _currency = std::make_shared<::UI::CurrencyAdapter>(soft);
  else engine::Debug::LogWarning(std::string(kShortName) + ".ExtendedStart: no soft currency registered; purchases stay closed.");
  // Gems pay the price entries in gems: picture 1 of the price text.
  auto hard = Balance ? ZarvoApp::Balance::Currency::Api::GetHardCurrency(*Balance) : nullptr;
  // Without a hard currency the pointer stays null and is handed to the window as it is.
  if (hard) _hardCurrency = std::make_shared<::UI::CurrencyAdapter>(hard);
  if (_upgradeWindow) {
    _upgradeWindow->SetCurrency("hard", _hardCurrency, 1);
    _upgradeWindow->gameObject()->SetActive(false);
  }
  if (UpgradeWindowSignal)
    _listener = UpgradeWindowSignal->AddListener([this](Tramwick::Upgrades::AreaUpgradeData data) { OpenUpgradeWindow(data); });
}

void PopupWindowsManager::OnDestroy() {
  // The listener captures this view, so it must be removed before the view goes; -1 means none was
  // added.
  if (UpgradeWindowSignal && _listener >= 0) UpgradeWindowSignal->RemoveListener(_listener);
  ExtendedView::OnDestroy();
}

void PopupWindowsManager::OpenUpgradeWindow(const Tramwick::Upgrades::AreaUpgradeData& data) {
  if (!_upgradeWindow) return;
  // A request arriving while the window is open refills it without another log line.
  if (!_upgradeWindow->isOpen()) engine::Debug::Log(std::string(kShortName) + ".OpenUpgradeWindow: " + data.Name + ".");
  _upgradeWindow->gameObject()->SetActive(true);
  _upgradeWindow->Initilize(data.Name, data.Mediators, _currency);
}

}  // namespace Tramwick::UI
