// ACurrency: base of the game's currencies. Holds the amount, refuses to change it without the
// validator that the balance installs at registration, and names its save file
// "balance/currency/" + Id. Only the amount is saved. Cost figures use the same classes through
// ForceSetAmount, which bypasses validation, notification and saving.
// Main thread only.
#pragma once

#include "ZarvoApp.Balance/Api/Currency/ICurrency.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrencyValidation.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrency.h"
#include "ZarvoApp.DataSaving/Api/ISaveable.h"

#include <string>

namespace ZarvoApp::Balance::Impl::Default::Currency {

class ACurrency : public Balance::Currency::Api::ICurrency,
                  public UpgradeSystem::Api::Product::IUpgradeCurrency,
                  public Balance::Currency::Api::ICurrencyValidation,
                  public DataSaving::Api::ISaveable {
 public:
  using ICurrency = Balance::Currency::Api::ICurrency;
  using ICurrencyValidation = Balance::Currency::Api::ICurrencyValidation;
  using IUpgradeCurrency = UpgradeSystem::Api::Product::IUpgradeCurrency;

  ACurrency() = default;
  explicit ACurrency(double amount) : _amount(amount) {}

  std::string Id() const override = 0;
  double Amount() const override { return _amount; }
  /// The validation handshake: stores the request and asks the validator (if any).
  void SetAmount(double value) override;
  void ForceSetAmount(double value) override { _amount = value; }
  int CompareTo(const IUpgradeCurrency* other) const override;

  void RegisterValidator(Balance::Currency::Api::CurrencyValidator validator) override { _validator = std::move(validator); }
  void ContinueOperation() override;
  void CancelOperation() override;
  ::ZarvoApp::Utils::ObserverList<ICurrency&, double>& OnAmountChange() override { return _onAmountChange; }
  ::ZarvoApp::Utils::ObserverList<ICurrencyValidation&, double, bool>& OnValidated() override { return _onValidated; }

  std::string GetPath() const override { return "balance/currency/" + Id(); }
  bool IsExplicitSavingEnabled() const override { return false; }

  double RequestedAmount() const { return _requestedAmount; }
  /// Whether "_amount" was read from a file (a saved currency without it is not valid).
  bool HasSavedAmount() const { return _hasSavedAmount; }

  /// Registers the saved form of a concrete currency class ("_amount", then "Id") under the
  /// class's own name. Defined where the balance registers its types (BalanceTypes.cpp).
  template <class T>
  static void RegisterSavedType();

 private:
  double _amount = 0.0;
  double _requestedAmount = 0.0;
  bool _hasSavedAmount = false;
  Balance::Currency::Api::CurrencyValidator _validator;
  ::ZarvoApp::Utils::ObserverList<ICurrency&, double> _onAmountChange;
  ::ZarvoApp::Utils::ObserverList<ICurrencyValidation&, double, bool> _onValidated;
};

}  // namespace ZarvoApp::Balance::Impl::Default::Currency
