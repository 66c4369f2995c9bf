// CurrencyBalance: the one registry of currencies of the run, shared by both contexts. It
// validates every change of a registered currency's amount (granted when the new amount is a
// finite number not below 0), saves the currency after granted changes, and keeps the balance
// list that unit costs are compared with and paid from. It owns the registered currencies for
// the rest of its life; nothing is unregistered. At most one currency per concrete class.
//
// Saves are coalesced where the engine bridge is bound (without it every change is written at
// once). A change is written at once when it lowers the amount (a payment: durable before what
// it bought), when a save batch is open (it joins the batch), when the last write of that currency is kSaveSpacing old, or when a change is held
// already and the last write is kMinSaveSpacing old; else it is held, and a held change is
// written once it has waited kSaveSpacing, when the app pauses (also on the way out: quitting
// pauses first), loses focus or quits. So at most one change is held at any time while changes
// come at least kMinSaveSpacing apart (the restaurant pays every 3 s: a kill costs at most the
// last payout), and payouts reach the disk once every two of them. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrencyBalance.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrencyValidator.h"
#include "ZarvoApp.Balance/Api/UpgradeSystem/Product/IUpgradeCurrencyBalance.h"
#include "ZarvoApp.DataSaving/Api/ISaveService.h"
#include "ZarvoApp.EngineBridge/Api/IEngineApi.h"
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
  /// The frame, pause, focus and quit notifications that write held saves (optional: without
  /// it every change is written at once).
  engine::inject::Inject<EngineBridge::Api::IEngineApi> EngineApi{this, engine::inject::Optional};

  /// [Units: s of unscaled game time] see the top of this file.
  static constexpr double kSaveSpacing = 5.0;
  static constexpr double kMinSaveSpacing = 1.0;

  void PostConstruct() override;
  /// Writes every held save now.
  void FlushHeldSaves();

  void Register(std::shared_ptr<ICurrency> currency) override;
  std::shared_ptr<ICurrency> GetCurrencyOfType(std::type_index type, bool isInterface) override;
  std::shared_ptr<ICurrencyValidation> GetCurrencyValidationFor(const std::type_info* type, bool isInterface) override;
  ::ZarvoApp::Utils::ObserverList<IUpgradeCurrencyBalance&>& OnBalanceChange() override { return _onBalanceChange; }
  UpgradeSystem::Api::Product::UpgradeCurrencyList& GetUpgradeCurrencies() override { return _upgradeCurrencyRegister; }

 private:
  void CurrencyValidationHandler(ICurrencyValidation& currency, double requestedAmount);
  void AmountSaveHandler(const ICurrency& currency);
  struct SaveState;
  void Write(SaveState& state);
  void Unhook();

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
  /// Per saveable currency: what its file holds and whether a change waits.
  struct SaveState {
    const ICurrency* currency = nullptr;
    double amount = 0.0;     ///< the amount at the last change (or registration)
    bool everWritten = false;
    double lastWrite = 0.0;  ///< unscaled game time of the last write
    bool held = false;
    double heldSince = 0.0;
  };
  std::vector<SaveState> _saveStates;
  ::ZarvoApp::Utils::Observer<> _onUpdate, _onQuit;
  ::ZarvoApp::Utils::Observer<bool> _onPause, _onFocus;
  ::ZarvoApp::Utils::ObserverList<IUpgradeCurrencyBalance&> _onBalanceChange;
};

}  // namespace ZarvoApp::Balance::Impl::Default::Currency
