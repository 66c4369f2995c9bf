/*
 * Enters the soft and hard currency counters in the type registry as components, each with its
 * `_text` member bound to a field of the same name; the injected Balance is not registered.
 */
#include "UI_old.Currency/CurrencyViewTypes.h"

#include "UI_old.Currency/HardCurrencyCounterView.h"
#include "UI_old.Currency/SoftCurrencyCounterView.h"
#include "engine/data/TypeFields.h"
#include "engine/ui/Text.h"

#include <string>

namespace UI_old::Currency {

void RegisterCurrencyViewTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<SoftCurrencyCounterView>()
      .Field("_text", &SoftCurrencyCounterView::_text);
  TypeRegistry::Component<HardCurrencyCounterView>()
      .Field("_text", &HardCurrencyCounterView::_text);
}

}  // namespace UI_old::Currency
