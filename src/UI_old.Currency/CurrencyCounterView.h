// CurrencyCounterView: an on-screen read-out of one balance currency. Once the game state is
// ready it takes the currency from GetCurrency(), shows its amount in _text in the short
// notation ("0", "999", "1.25K", "56.4M"; the exact figure is in the balance's log lines) and
// shows it again after every granted change
// (income, purchases, refunds). The subscription ends when the view is destroyed, since the
// balance outlives the game scene. Without a currency or a text element it logs a warning and
// shows nothing. Derived views choose the currency. Main thread only; under GameRoot.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrency.h"
#include "ZarvoApp.Core.Views/ExtendedView.h"
#include "engine/core/Object.h"

#include <memory>
#include <string_view>

namespace engine {
class Text;
}  // namespace engine

namespace UI_old::Currency {

class CurrencyCounterView : public ZarvoApp::Core::ExtendedView<> {
 public:
  ENGINE_CLASS_NAME("UI_old.Currency.CurrencyCounterView")
  using BalanceCurrency = ZarvoApp::Balance::Currency::Api::ICurrency;

  engine::Ref<engine::Text> _text;  ///< editable: where the amount is shown

  void ExtendedStart() override;
  void OnDestroy() override;

  const std::shared_ptr<BalanceCurrency>& currency() const { return _currency; }

 protected:
  /// The currency to show; none when it is not registered.
  virtual std::shared_ptr<BalanceCurrency> GetCurrency() = 0;

 private:
  void Show();

  std::shared_ptr<BalanceCurrency> _currency;
  ::ZarvoApp::Utils::Observer<BalanceCurrency&, double> _showObserver;
};

}  // namespace UI_old::Currency
