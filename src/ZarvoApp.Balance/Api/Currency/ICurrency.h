// ICurrency: one currency of the game ("soft", "hard") with its amount. Writing the amount goes
// through the validation of the balance that registered the currency (see ICurrencyValidation).
// Main thread only.
#pragma once

#include "ZarvoApp.Utils/ObserverList.h"

#include <string>

namespace ZarvoApp::Balance::Currency::Api {

class ICurrency {
 public:
  virtual ~ICurrency() = default;
  virtual std::string Id() const = 0;
  virtual double Amount() const = 0;
  /// A request: the amount changes only once the balance grants it.
  virtual void SetAmount(double value) = 0;
  /// Observers receive the currency and its new amount after every granted change.
  virtual ::ZarvoApp::Utils::ObserverList<ICurrency&, double>& OnAmountChange() = 0;
};

}  // namespace ZarvoApp::Balance::Currency::Api
