// CurrencyAdapter: puts a balance currency (the soft currency, for the purchase buttons) behind
// the game currency interface. Every change goes through the balance's validated amount write,
// so it is checked, saved and notified there. Every granted change of the balance currency
// (by this adapter or anyone else) raises OnAdded with the new total; registered currencies never
// go below 0, so OnSpent only fires if a negative total were ever granted. A spend that would go
// below 0 is denied by the balance: nothing changes and OnFailedToSpend is not raised.
// The adapter subscribes at construction and unsubscribes when destroyed. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "Tramwick.Economics/ICurrency.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrency.h"

#include <memory>

namespace UI {

class CurrencyAdapter final : public Tramwick::Economics::ICurrency {
 public:
  ENGINE_CLASS_NAME("UI.CurrencyAdapter")
  using BalanceCurrency = ZarvoApp::Balance::Currency::Api::ICurrency;

  explicit CurrencyAdapter(std::shared_ptr<BalanceCurrency> currency);
  ~CurrencyAdapter() override;
  CurrencyAdapter(const CurrencyAdapter&) = delete;
  CurrencyAdapter& operator=(const CurrencyAdapter&) = delete;

  /// The balance currency's amount (0 without one).
  double Amount() const override;
  /// Requests current + amount; whether the balance granted it.
  bool Add(double amount) override;
  /// Requests current - amount; whether the balance granted it.
  bool Spend(double amount) override;
  /// Requests 0.
  void Reset() override;

  ::ZarvoApp::Utils::ObserverList<double>& OnAdded() override { return _onAdded; }
  ::ZarvoApp::Utils::ObserverList<double>& OnSpent() override { return _onSpent; }
  ::ZarvoApp::Utils::ObserverList<>& OnFailedToSpend() override { return _onFailedToSpend; }

 private:
  bool Request(double amount, const char* operation);

  std::shared_ptr<BalanceCurrency> _currency;
  ::ZarvoApp::Utils::Observer<BalanceCurrency&, double> _amountObserver;
  ::ZarvoApp::Utils::ObserverList<double> _onAdded;
  ::ZarvoApp::Utils::ObserverList<double> _onSpent;
  ::ZarvoApp::Utils::ObserverList<> _onFailedToSpend;
};

}  // namespace UI
