#include "UI/CurrencyAdapter.h"

#include "engine/core/Debug.h"

#include <string>

namespace UI {

CurrencyAdapter::CurrencyAdapter(std::shared_ptr<BalanceCurrency> currency) : _currency(std::move(currency)) {
  if (!_currency) {
    engine::Debug::LogError(engine::LogPrefix(CurrencyAdapter::kShortName, "CurrencyAdapter") + "currency cannot be null!");
    return;
  }
  _amountObserver = ::ZarvoApp::Utils::MakeObserver<BalanceCurrency&, double>([this](BalanceCurrency&, double amount) {
    if (amount >= 0.0) _onAdded.Notify(amount);
    else _onSpent.Notify(amount);
  });
  _currency->OnAmountChange().Add(_amountObserver);
}

CurrencyAdapter::~CurrencyAdapter() {
  if (_currency && _amountObserver) _currency->OnAmountChange().Remove(_amountObserver);
}

double CurrencyAdapter::Amount() const { return _currency ? _currency->Amount() : 0.0; }

bool CurrencyAdapter::Request(double amount, const char* operation) {
  if (!_currency) {
    engine::Debug::LogError(engine::LogPrefix(CurrencyAdapter::kShortName, operation) + "currency cannot be null!");
    return false;
  }
  _currency->SetAmount(amount);
  // The balance answers within the write: granted exactly when the amount now is the one asked.
  return _currency->Amount() == amount;
}

bool CurrencyAdapter::Add(double amount) { return Request(Amount() + amount, "Add"); }

// With 10 held, Spend(4) asks for 6 and Spend(15) for -5; the balance decides, not this method.
bool CurrencyAdapter::Spend(double amount) { return Request(Amount() - amount, "Spend"); }

void CurrencyAdapter::Reset() { Request(0.0, "Reset"); }

}  // namespace UI
