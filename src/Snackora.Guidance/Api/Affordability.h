// Affordability: whether the player can buy an upgradable object's next level right now (bound
// to its unit, below its maximum level, no timed unlock running, and every figure of the price
// covered by the balance currency of the same id), and the scene's upgrade areas in order.
// Main thread only.
#pragma once

#include "Tramwick.Upgrades/Api/UnitUpgradeArea.h"
#include "Tramwick.Upgrades/Api/UpgradableMediator.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrencyBalance.h"

#include <vector>

namespace Snackora::Guidance {

bool CanAffordNextLevel(const ::Upgrades::UpgradableMediator& mediator,
                        ZarvoApp::Balance::UpgradeSystem::Api::Product::IUpgradeCurrencyBalance& balance);

/// Whether every figure of the next level's price is in soft currency (what the restaurant earns):
/// the first-purchase hint shows a new player only those, never a spend of the scarce gems.
bool PaidInSoftCurrencyOnly(const ::Upgrades::UpgradableMediator& mediator);

/// The scene's upgrade areas, in the order the scene holds them.
std::vector<::Upgrades::UnitUpgradeArea*> SceneAreas();

}  // namespace Snackora::Guidance
