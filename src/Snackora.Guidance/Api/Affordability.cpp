/*
 * Answers whether a unit's next level can be bought with what the player holds now, and whether
 * its price is in soft currency alone; it also finds the scene's upgrade areas. Balances are read,
 * never spent.
 */
#include "Snackora.Guidance/Api/Affordability.h"

#include "engine/core/Object.h"

namespace Snackora::Guidance {

bool CanAffordNextLevel(const ::Upgrades::UpgradableMediator& mediator,
                        ZarvoApp::Balance::UpgradeSystem::Api::Product::IUpgradeCurrencyBalance& balance) {
  if (!mediator.IsBound() || mediator.IsUnlocking() || mediator.CurrentLevel() >= mediator.MaxLevel()) return false;
  const auto price = mediator.PriceEntries();
  // An empty price means not affordable, rather than free.
  if (price.empty()) return false;
  const auto& currencies = balance.GetUpgradeCurrencies();
  for (const auto& entry : price) {
    // Stays false when the balance lacks the currency. One uncovered entry is enough to refuse:
    // 120 soft against a price of 100 does not make up for another currency that falls short.
    bool covered = false;
    for (const auto& c : currencies)
      if (c && c->Id() == entry.currencyId) covered = c->Amount() >= entry.amount;
    if (!covered) return false;
  }
  return true;
}

bool PaidInSoftCurrencyOnly(const ::Upgrades::UpgradableMediator& mediator) {
  const auto price = mediator.PriceEntries();
  if (price.empty()) return false;
  for (const auto& entry : price)
    if (entry.currencyId != "soft") return false;
  return true;
}

std::vector<::Upgrades::UnitUpgradeArea*> SceneAreas() {
  return engine::Object::FindObjectsOfType<::Upgrades::UnitUpgradeArea>();
}

}  // namespace Snackora::Guidance
