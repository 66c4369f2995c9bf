// ICurrencyValidation: the two-step change of a currency's amount. A write of Amount stores the
// requested value and asks the installed validator, which answers with ContinueOperation (apply)
// or CancelOperation (refuse). Without a validator a write changes nothing.
#pragma once

#include "ZarvoApp.Utils/ObserverList.h"

#include <functional>
#include <string>

namespace ZarvoApp::Balance::Currency::Api {

class ICurrencyValidation;
/// Called with the currency and the requested amount; answers through the currency.
using CurrencyValidator = std::function<void(ICurrencyValidation& currency, double requestedAmount)>;

class ICurrencyValidation {
 public:
  virtual ~ICurrencyValidation() = default;
  virtual std::string Id() const = 0;
  virtual double Amount() const = 0;
  virtual void SetAmount(double value) = 0;
  /// Replaces any earlier validator; an empty one makes writes do nothing.
  virtual void RegisterValidator(CurrencyValidator validator) = 0;
  /// Observers receive the currency, the requested amount and whether it was granted.
  virtual ::ZarvoApp::Utils::ObserverList<ICurrencyValidation&, double, bool>& OnValidated() = 0;
  virtual void ContinueOperation() = 0;
  virtual void CancelOperation() = 0;
};

}  // namespace ZarvoApp::Balance::Currency::Api
