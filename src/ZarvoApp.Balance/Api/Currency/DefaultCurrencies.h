// The balance's two currencies, found without naming the default implementation's classes: the
// soft currency (id "soft", what the restaurant earns and the player spends on units) and the
// hard one (id "hard"). Each is the currency registered for that class, or none, the same as
// ICurrencyBalance::GetCurrency with the class itself. Main thread only.
#pragma once

#include "ZarvoApp.Balance/Api/Currency/ICurrencyBalance.h"

#include <memory>

namespace ZarvoApp::Balance::Currency::Api {

std::shared_ptr<ICurrency> GetSoftCurrency(ICurrencyBalance& balance);
std::shared_ptr<ICurrency> GetHardCurrency(ICurrencyBalance& balance);

}  // namespace ZarvoApp::Balance::Currency::Api
