// EconomicsCheats: the developer page "Economics" (context "game"): add 1000 soft currency, or
// reset it to 0. Both write the amount through the currency's own setter, so the balance
// validates, notifies and saves as for any change. Made and injected by the cheat registry.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrencyBalance.h"
#include "ZarvoApp.Cheats/Api/CheatDeclarations.h"
#include "engine/inject/Injectable.h"

namespace Economics {

class EconomicsCheats : public engine::inject::Injectable {
 public:
  ENGINE_CLASS_NAME("Economics.EconomicsCheats")
  static constexpr double ADDED_AMOUNT = 1000.0;
  static const ZarvoApp::Cheats::Api::CheatClassDeclaration& Declaration();

  engine::inject::Inject<ZarvoApp::Balance::Currency::Api::ICurrencyBalance> Balance{this};

  void AddSoftCurrency();
  void Reset();

 private:
  /// The soft currency, or nullptr with a warning naming the operation.
  std::shared_ptr<ZarvoApp::Balance::Currency::Api::ICurrency> Soft(const char* operation);
};

}  // namespace Economics
