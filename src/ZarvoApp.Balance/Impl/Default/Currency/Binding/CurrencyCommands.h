// Start-up commands of the currencies, run in the game context's start sequence in this order:
// InitializeSoftCurrencyCommand, AssignSoftUpgradeCurrencyCommand, InitializeHardCurrencyCommand,
// AssignHardUpgradeCurrencyCommand (then the units are loaded). So the balance list holds the
// soft currency first and the hard one second, and every currency key has its cost-figure class
// before the first cost is computed.
#pragma once

#include "ZarvoApp.Balance/Api/Currency/AmountText.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrencyBalance.h"
#include "engine/core/TypeNames.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/HardCurrency.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/SoftCurrency.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyFactory.h"
#include "ZarvoApp.DataSaving/Api/ISaveService.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/inject/Command.h"

#include <cmath>
#include <memory>

namespace ZarvoApp::Balance::Impl::Default::Currency::Binding {

/// Loads the currency T from its file, or makes it with `defaultAmount` when there is no valid
/// file, and registers it with the balance. A fresh default reaches the disk only with its
/// first granted change; a saved fractional amount is rounded to whole coins and saved so.
template <class T>
class InitializeCurrencyCommand : public engine::inject::Command {
 public:
  engine::inject::Inject<DataSaving::Api::ISaveService> SaveService{this};
  engine::inject::Inject<::ZarvoApp::Balance::Currency::Api::ICurrencyBalance> Balance{this};

  explicit InitializeCurrencyCommand(double defaultAmount) : _defaultAmount(defaultAmount) {}

  void Execute() override {
    bool success = false;
    std::shared_ptr<T> currency = SaveService->template Load<T>(success);
    const std::string name = engine::ShortTypeName(typeid(*this));
    if (success && (!currency || !currency->HasSavedAmount())) {
      engine::Debug::LogWarning(name + ": saved currency \"" + T().Id() + "\" has no \"_amount\", using the default " +
                                engine::Str::ToString(_defaultAmount) + ".");
      success = false;
    } else if (success && (!std::isfinite(currency->Amount()) || currency->Amount() < 0)) {
      engine::Debug::LogWarning(name + ": saved currency \"" + T().Id() + "\" has the invalid amount " +
                                engine::Str::ToString(currency->Amount()) + ", using the default " +
                                engine::Str::ToString(_defaultAmount) + ".");
      success = false;
    }
    if (!success) currency = std::make_shared<T>(_defaultAmount);
    Balance->Register(currency);
    // The money is whole coins; a fraction left by an older version is rounded once and saved
    // rounded (through the validated write), so it is reported only once.
    if (const double amount = currency->Amount(); !::ZarvoApp::Balance::Currency::Api::IsWholeAmount(amount)) {
      const double whole = ::ZarvoApp::Balance::Currency::Api::WholeAmount(amount);
      engine::Debug::LogWarning(name + ": saved currency \"" + T().Id() + "\" has the fractional amount " +
                                engine::Str::ToString(amount) + ", rounded to " + engine::Str::ToString(whole) + ".");
      currency->SetAmount(whole);
    }
  }

 private:
  double _defaultAmount;
};

class InitializeSoftCurrencyCommand final : public InitializeCurrencyCommand<SoftCurrency> {
 public:
  static constexpr double DEFAULT_AMOUNT = 0.0;
  InitializeSoftCurrencyCommand() : InitializeCurrencyCommand(DEFAULT_AMOUNT) {}
};

class InitializeHardCurrencyCommand final : public InitializeCurrencyCommand<HardCurrency> {
 public:
  static constexpr double DEFAULT_AMOUNT = 100.0;
  InitializeHardCurrencyCommand() : InitializeCurrencyCommand(DEFAULT_AMOUNT) {}
};

/// Makes the context's cost figures with T's currency key objects of class T (no overwriting).
template <class T>
class AssignUpgradeCurrencyCommand : public engine::inject::Command {
 public:
  engine::inject::Inject<UnitModel::Product::UpgradeCurrencyFactory> Currencies{this};
  AssignUpgradeCurrencyCommand() : _currencyKey(T().Id()) {}
  void Execute() override { Currencies->Assign<T>(_currencyKey, false); }

 private:
  std::string _currencyKey;
};

class AssignSoftUpgradeCurrencyCommand final : public AssignUpgradeCurrencyCommand<SoftCurrency> {};
class AssignHardUpgradeCurrencyCommand final : public AssignUpgradeCurrencyCommand<HardCurrency> {};

}  // namespace ZarvoApp::Balance::Impl::Default::Currency::Binding
