// Currency: a game currency kept in memory only (never saved). Its amount changes only through
// Add, Spend and Reset. Negative or non-finite amounts are refused with an error line; a spend
// above the amount raises OnFailedToSpend and changes nothing. OnAdded / OnSpent receive the
// amount added or spent (not the new total). Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "Tramwick.Economics/ICurrency.h"

namespace Tramwick::Economics {

class Currency final : public ICurrency {
 public:
  ENGINE_CLASS_NAME("Tramwick.Economics.Currency")

  Currency() = default;
  explicit Currency(double amount);

  double Amount() const override { return _amount; }
  bool Add(double amount) override;
  bool Spend(double amount) override;
  /// Spends the whole amount.
  void Reset() override { Spend(_amount); }

  ::ZarvoApp::Utils::ObserverList<double>& OnAdded() override { return _onAdded; }
  ::ZarvoApp::Utils::ObserverList<double>& OnSpent() override { return _onSpent; }
  ::ZarvoApp::Utils::ObserverList<>& OnFailedToSpend() override { return _onFailedToSpend; }

 private:
  /// Logs and refuses a negative or non-finite parameter of `operation`.
  static bool IsValidParameter(double amount, const char* operation);

  double _amount = 0.0;  ///< [Limit: >= 0, finite]
  ::ZarvoApp::Utils::ObserverList<double> _onAdded;
  ::ZarvoApp::Utils::ObserverList<double> _onSpent;
  ::ZarvoApp::Utils::ObserverList<> _onFailedToSpend;
};

}  // namespace Tramwick::Economics
