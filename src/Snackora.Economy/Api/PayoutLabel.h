// PayoutLabel: a small "+N" that rises from the coin counter and fades whenever the soft currency
// grows (every payout of the restaurant, and what is collected after a time away). A new rise
// starts from the bottom again. Sits on a text element beside the soft currency counter.
// Main thread only.
#pragma once

#include "ZarvoApp.Balance/Api/Currency/ICurrency.h"
#include "ZarvoApp.Balance/Api/Currency/ICurrencyBalance.h"
#include "ZarvoApp.Core.Views/ExtendedView.h"
#include "ZarvoApp.Utils/ObserverList.h"
#include "engine/core/ClassName.h"
#include "engine/math/Vector.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string_view>

namespace Snackora::Economy {

class PayoutLabel : public ZarvoApp::Core::ExtendedView<> {
 public:
  ENGINE_CLASS_NAME("Snackora.Economy.PayoutLabel")
  using Currency_t = ZarvoApp::Balance::Currency::Api::ICurrency;

  engine::Ref<engine::Text> _text;  ///< editable
  float _rise = 70.0f;              ///< editable [Units: reference pixels] how far the label climbs
  float _duration = 1.2f;           ///< editable [Units: s] of one rise

  engine::inject::Inject<ZarvoApp::Balance::Currency::Api::ICurrencyBalance> Balance{this};

  void Awake() override;
  void ExtendedStart() override;
  void Update() override;
  void OnDestroy() override;

  /// Starts a rise showing "+amount".
  void Show(double amount);
  bool rising() const { return _age >= 0.0f; }

 private:
  void Place(float t);

  std::shared_ptr<Currency_t> _currency;
  ::ZarvoApp::Utils::Observer<Currency_t&, double> _observer;
  double _last = 0.0;
  float _age = -1.0f;  ///< [Units: s] into the current rise; < 0: hidden
  engine::Vector2 _home{};
  bool _hasHome = false;
};

}  // namespace Snackora::Economy
