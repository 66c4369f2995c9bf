#include "Tramwick.Economics/EconomicsTypes.h"

#include "Economics/ProfitCalculator.h"
#include "UI_old.Currency/HardCurrencyCounterView.h"
#include "UI_old.Currency/SoftCurrencyCounterView.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"

#include <string>

namespace Tramwick::Economics {

void RegisterEconomicsTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<::Economics::ProfitCalculator>(std::string(::Economics::ProfitCalculator::kFullName))
      .Field("_interval", &::Economics::ProfitCalculator::_interval)
      .Field("_ticketPrice", &::Economics::ProfitCalculator::_ticketPrice)
      .Field("_passengerCount", &::Economics::ProfitCalculator::_passengerCount);
  using UI_old::Currency::HardCurrencyCounterView;
  using UI_old::Currency::SoftCurrencyCounterView;
  TypeRegistry::Component<SoftCurrencyCounterView>(std::string(SoftCurrencyCounterView::kFullName))
      .Field("_text", &SoftCurrencyCounterView::_text);
  TypeRegistry::Component<HardCurrencyCounterView>(std::string(HardCurrencyCounterView::kFullName))
      .Field("_text", &HardCurrencyCounterView::_text);
}

}  // namespace Tramwick::Economics
