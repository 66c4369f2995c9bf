// ICurrency: the game-side currency used by purchase buttons and the wallet. Not the balance's
// currency (ZarvoApp::Balance::Currency::Api::ICurrency): an implementation may keep its amount
// in memory (Currency) or stand in front of a balance currency (UI::CurrencyAdapter).
// Add and Spend return whether the amount changed as asked; refusals never throw.
// Main thread only.
#pragma once

#include "ZarvoApp.Utils/ObserverList.h"

namespace Tramwick::Economics {

class ICurrency {
 public:
  virtual ~ICurrency() = default;
  virtual double Amount() const = 0;
  virtual bool Add(double amount) = 0;
  virtual bool Spend(double amount) = 0;
  virtual void Reset() = 0;
  /// Observers receive an amount (what each implementation passes is documented there).
  virtual ::ZarvoApp::Utils::ObserverList<double>& OnAdded() = 0;
  virtual ::ZarvoApp::Utils::ObserverList<double>& OnSpent() = 0;
  virtual ::ZarvoApp::Utils::ObserverList<>& OnFailedToSpend() = 0;
};

}  // namespace Tramwick::Economics
