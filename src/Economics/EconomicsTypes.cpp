/*
 * Makes ProfitCalculator and its three editable values known to the type registry by name; its
 * running state, the timer and currency, is left out.
 */
#include "Economics/EconomicsTypes.h"

#include "Economics/ProfitCalculator.h"
#include "engine/data/TypeFields.h"

#include <string>

namespace Economics {

void RegisterEconomicsTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<ProfitCalculator>()
      .Field("_interval", &ProfitCalculator::_interval)
      .Field("_ticketPrice", &ProfitCalculator::_ticketPrice)
      .Field("_passengerCount", &ProfitCalculator::_passengerCount);
}

}  // namespace Economics
