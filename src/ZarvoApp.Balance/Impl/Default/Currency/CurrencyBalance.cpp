/*
 * Keeps the registered currencies, decides whether a requested amount is granted, and spaces out
 * the saves that follow. A SetAmount on a registered currency reaches CurrencyValidationHandler,
 * which lets the currency continue or cancel; a granted change notifies AmountSaveHandler, which
 * writes at once or marks the currency as held. Held saves go out later from the engine's update,
 * or earlier on pause, focus loss, quit or destruction. Register connects all this, so a currency
 * has to pass through it before its amount can be changed by SetAmount.
 */
#include "ZarvoApp.Balance/Impl/Default/Currency/CurrencyBalance.h"

#include "engine/core/TypeNames.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace ZarvoApp::Balance::Impl::Default::Currency {

using engine::Debug;
using engine::Str::Format;
using engine::FullTypeName;
using engine::ShortTypeName;

CurrencyBalance::~CurrencyBalance() {
  // Runs first, while the currencies and their save states still exist; an earning still held
  // would otherwise be lost.
  FlushHeldSaves();
  // The engine's observers capture this, so they have to be gone before the object is.
  Unhook();
  // Currencies may outlive the balance (a view may hold one): leave them without the handlers
  // that point back here.
  for (auto& v : _currencyValidationRegister) v->RegisterValidator(nullptr);
  for (auto& s : _saveSubscriptions) s.currency->OnAmountChange().Remove(s.observer);
}

void CurrencyBalance::PostConstruct() {
  // Without the engine there is no update to release a held save, so AmountSaveHandler tests the
  // same pointer and writes each change at once.
  if (!EngineApi) return;
  _onUpdate = Utils::MakeObserver<>([this] {
    const double now = engine::Time::unscaledTimeAsDouble();
    // Counts from the first held change, not the latest, so steady income cannot keep pushing the
    // write back.
    for (SaveState& s : _saveStates)
      if (s.held && now - s.heldSince >= kSaveSpacing) Write(s);
  });
  _onPause = Utils::MakeObserver<bool>([this](bool paused) {
    if (paused) FlushHeldSaves();
  });
  _onFocus = Utils::MakeObserver<bool>([this](bool focused) {
    if (!focused) FlushHeldSaves();
  });
  _onQuit = Utils::MakeObserver<>([this] { FlushHeldSaves(); });
  EngineApi->AddOnUpdate(_onUpdate);
  EngineApi->AddOnAppPauseEvent(_onPause);
  EngineApi->AddOnAppFocusEvent(_onFocus);
  EngineApi->AddOnAppQuitEvent(_onQuit);
}

void CurrencyBalance::Unhook() {
  // An empty _onUpdate means PostConstruct added no observers, so there is nothing to remove.
  if (!EngineApi || !_onUpdate) return;
  EngineApi->RemoveOnUpdate(_onUpdate);
  EngineApi->RemoveOnAppPauseEvent(_onPause);
  EngineApi->RemoveOnAppFocusEvent(_onFocus);
  EngineApi->RemoveOnAppQuitEvent(_onQuit);
}

void CurrencyBalance::FlushHeldSaves() {
  for (SaveState& s : _saveStates)
    if (s.held) Write(s);
}

void CurrencyBalance::Register(std::shared_ptr<ICurrency> currency) {
  if (!currency) {
    Debug::LogError(std::string(kShortName) + ".Register: currency cannot be null!");
    return;
  }
  // The dynamic class is the key for all by-type lookups, so two different SoftCurrency objects
  // clash even though their pointers differ.
  const std::type_index type = typeid(*currency);
  bool known = std::find(_currencyRegister.begin(), _currencyRegister.end(), currency) != _currencyRegister.end();
  if (known || _currencyByType.count(type)) {
    // A second registration would install a second save handler and break the one-per-class
    // lookups, so it stops here.
    Debug::LogError(Format("{0}.{1}: currency with id \"{2}\" is already registered ({3})!", kShortName, "Register",
                           currency->Id(), FullTypeName(type), ShortTypeName(type)));
    return;
  }

  _currencyRegister.push_back(currency);
  _currencyByType[type] = currency;

  bool forUpgrades = false, hasValidation = false, saveable = false;
  if (auto upgrade = std::dynamic_pointer_cast<IUpgradeCurrency>(currency)) {
    _upgradeCurrencyByType[type] = upgrade;
    // Registration order becomes the order of the balance list, which is why the start-up commands
    // register the soft currency before the hard one.
    _upgradeCurrencyRegister.push_back(upgrade);
    forUpgrades = true;
  }
  if (auto validation = std::dynamic_pointer_cast<ICurrencyValidation>(currency)) {
    // From here on SetAmount takes effect; before it, the currency only stores the request.
    validation->RegisterValidator(
        [this](ICurrencyValidation& c, double requested) { CurrencyValidationHandler(c, requested); });
    _currencyValidationRegister.push_back(validation);
    _currencyValidationByType[type] = validation;
    hasValidation = true;
  }
  if (std::dynamic_pointer_cast<DataSaving::Api::ISaveable>(currency)) {
    ICurrency* raw = currency.get();
    auto observer = Utils::MakeObserver<ICurrency&, double>([this, raw](ICurrency&, double) { AmountSaveHandler(*raw); });
    currency->OnAmountChange().Add(observer);
    _saveSubscriptions.push_back({currency, observer});
    // Starts from the present amount, so the first change can already be recognised as a payment
    // or an earning.
    _saveStates.push_back({raw, raw->Amount()});
    saveable = true;
  }

  Debug::Log(std::string(kShortName) + ".Register: currency processed (key \"" + currency->Id() + "\", type " +
             ShortTypeName(type) + ").\n" + Format("-registered: {0}\n", true) +
             Format("-used for upgrades: {0}\n", forUpgrades) + Format("-has validation: {0}\n", hasValidation) +
             Format("-saveable: {0}\n", saveable));
}

void CurrencyBalance::CurrencyValidationHandler(ICurrencyValidation& currency, double requestedAmount) {
  const std::string prefix = std::string(kShortName) + ".CurrencyValidationHandler: ";
  const std::string type = ShortTypeName(typeid(currency));
  // NaN and infinity are refused too: neither is a real amount, and neither survives the JSON file.
  if (std::isfinite(requestedAmount) && requestedAmount >= 0) {
    // Sets the amount and notifies its observers, the save handler among them, so balance
    // observers on the next line see the new amount. With 100 held, a price of 30 requests 70 and
    // is granted, and spending all requests 0 and is granted too; a price of 130 requests -30 and
    // leaves the 100 untouched.
    currency.ContinueOperation();
    _onBalanceChange.Notify(*this);
    Debug::Log(prefix + Format("currency operation granted ({0}, requested amount {1}).", type, requestedAmount));
  } else {
    currency.CancelOperation();
    Debug::Log(prefix + Format("currency operation denied ({0}, requested amount {1}", type, requestedAmount));
  }
}

void CurrencyBalance::AmountSaveHandler(const ICurrency& currency) {
  SaveState* state = nullptr;
  for (SaveState& s : _saveStates)
    if (s.currency == &currency) state = &s;
  if (!state) return;
  const double now = engine::Time::unscaledTimeAsDouble();
  SaveState& s = *state;
  // Compared with the last amount seen, not the last one written: 100 to 110 may be held, then 110
  // to 80 is a payment and writes 80, which covers the held earning as well.
  const bool payment = currency.Amount() < s.amount;
  s.amount = currency.Amount();
  const double sinceWrite = now - s.lastWrite;
  const bool inBatch = SaveService && SaveService->InBatch();  // it belongs with what the batch saves
  // Payments, changes inside a batch and changes before the first successful write do not wait.
  // Otherwise a write needs kSaveSpacing since the last attempt, or just kMinSaveSpacing if an
  // earlier change is already held.
  if (!EngineApi || !s.everWritten || payment || inBatch || sinceWrite >= kSaveSpacing ||
      (s.held && sinceWrite >= kMinSaveSpacing)) {
    Write(s);
    return;
  }
  if (!s.held) s.heldSince = now;
  s.held = true;
}

void CurrencyBalance::Write(SaveState& state) {
  const ICurrency& currency = *state.currency;
  auto* saveable = dynamic_cast<const DataSaving::Api::ISaveable*>(&currency);
  const std::string type = ShortTypeName(typeid(currency));
  if (!saveable) return;
  // Cleared and stamped before the attempt, so the spacing counts failed writes too. With no save
  // service the state stays cleared, and the error is not repeated on each update.
  state.held = false;
  state.lastWrite = engine::Time::unscaledTimeAsDouble();
  if (!SaveService) {
    Debug::LogError(std::string(kShortName) + ".AmountSaveHandler: no save service, currency " + type + " not saved.");
    return;
  }
  // The service describes the object by its registered (most derived) class.
  bool saved = SaveService->Save(saveable->GetPath(), dynamic_cast<const void*>(&currency), typeid(currency),
                                 saveable->IsExplicitSavingEnabled());
  if (saved) {
    // Set only on success: until one write has succeeded, each further change is tried at once.
    state.everWritten = true;
    Debug::Log(std::string(kShortName) + ".AmountSaveHandler: currency saved " + type + ".");
  } else {
    // Held again: tried next after kSaveSpacing (or at the next pause).
    state.held = true;
    state.heldSince = state.lastWrite;
    Debug::LogError(std::string(kShortName) + ".AmountSaveHandler: couldn't save currency " + type + ".");
  }
}

std::shared_ptr<Balance::Currency::Api::ICurrency> CurrencyBalance::GetCurrencyOfType(std::type_index type,
                                                                                       bool isInterface) {
  if (isInterface) {
    Debug::LogError(std::string(kShortName) +
                    ".GetCurrency: generic type parameter cannot be an interface. Use concrete classes.");
    return nullptr;
  }
  // Matches the exact class only, so asking for a base class finds nothing. A miss returns null
  // without a log line, unlike GetCurrencyValidationFor, which reports it.
  auto it = _currencyByType.find(type);
  return it == _currencyByType.end() ? nullptr : it->second;
}

std::shared_ptr<Balance::Currency::Api::ICurrencyValidation> CurrencyBalance::GetCurrencyValidationFor(
    const std::type_info* type, bool isInterface) {
  if (!type) {
    Debug::LogError(std::string(kShortName) + ".GetCurrencyValidation: reference object is null, returning default value...");
    return nullptr;
  }
  if (isInterface) {
    Debug::LogError(std::string(kShortName) +
                    ".GetCurrencyValidation: generic type parameter cannot be an interface. Use concrete classes.");
    return nullptr;
  }
  auto it = _currencyValidationByType.find(std::type_index(*type));
  if (it == _currencyValidationByType.end()) {
    Debug::LogError(std::string(kShortName) + ".GetCurrencyValidation: no validation found for currency type \"" +
                    ShortTypeName(*type) + "\"");
    return nullptr;
  }
  return it->second;
}

}  // namespace ZarvoApp::Balance::Impl::Default::Currency
