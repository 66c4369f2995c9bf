// CurrencyBalance: the one registry of currencies of the run, shared by both contexts. It
// validates every change of a registered currency's amount (granted when the new amount is a
// finite number not below 0), saves the currency after each granted change, and keeps the
// balance list that unit costs are compared with and paid from. It owns the registered currencies
// for the rest of its life; nothing is unregistered. At most one currency per concrete class.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrencyBalance.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrencyValidator.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrencyBalance.h"
#include "ZarvoApp.DataSaving/Api/ISaveService.h"
#include "engine/inject/Injectable.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace ZarvoApp::Balance::Impl::Default::Currency {

class CurrencyBalance final : public Balance::Currency::Api::ICurrencyBalance,
                              public UpgradeSystem::Api::Product::IUpgradeCurrencyBalance,
                              public Balance::Currency::Api::ICurrencyValidator,
                              public engine::inject::Injectable {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.Impl.Default.Currency.CurrencyBalance")
  using ICurrency = Balance::Currency::Api::ICurrency;
  using ICurrencyValidation = Balance::Currency::Api::ICurrencyValidation;
  using IUpgradeCurrency = UpgradeSystem::Api::Product::IUpgradeCurrency;

  CurrencyBalance() = default;
  explicit CurrencyBalance(std::shared_ptr<DataSaving::Api::ISaveService> saveService) { SaveService = std::move(saveService); }
  ~CurrencyBalance() override;
  CurrencyBalance(const CurrencyBalance&) = delete;
  CurrencyBalance& operator=(const CurrencyBalance&) = delete;

  /// Where currencies are saved (injected).
  engine::inject::Inject<DataSaving::Api::ISaveService> SaveService{this};

  void Register(std::shared_ptr<ICurrency> currency) override;
  std::shared_ptr<ICurrency> GetCurrencyOfType(std::type_index type, bool isInterface) override;
  std::shared_ptr<ICurrencyValidation> GetCurrencyValidationFor(const std::type_info* type, bool isInterface) override;
  ::ZarvoApp::Utils::ObserverList<IUpgradeCurrencyBalance&>& OnBalanceChange() override { return _onBalanceChange; }
  UpgradeSystem::Api::Product::UpgradeCurrencyList& GetUpgradeCurrencies() override { return _upgradeCurrencyRegister; }

 private:
  void CurrencyValidationHandler(ICurrencyValidation& currency, double requestedAmount);
  void AmountSaveHandler(const ICurrency& currency);

  struct Subscription {
    std::shared_ptr<ICurrency> currency;
    ::ZarvoApp::Utils::Observer<ICurrency&, double> observer;
  };

  std::vector<std::shared_ptr<ICurrency>> _currencyRegister;
  std::unordered_map<std::type_index, std::shared_ptr<ICurrency>> _currencyByType;
  UpgradeSystem::Api::Product::UpgradeCurrencyList _upgradeCurrencyRegister;
  std::unordered_map<std::type_index, std::shared_ptr<IUpgradeCurrency>> _upgradeCurrencyByType;
  std::vector<std::shared_ptr<ICurrencyValidation>> _currencyValidationRegister;
  std::unordered_map<std::type_index, std::shared_ptr<ICurrencyValidation>> _currencyValidationByType;
  std::vector<Subscription> _saveSubscriptions;
  ::ZarvoApp::Utils::ObserverList<IUpgradeCurrencyBalance&> _onBalanceChange;
};

}  // namespace ZarvoApp::Balance::Impl::Default::Currency
