/*
 * Makes the module's data structs, configuration asset, saved record and scene components known to
 * the engine's type registry, pairing a quoted name with a member pointer for each listed field. A
 * single call does it all. Nested types come before the types that hold them: the terms, then the
 * limits and formulas built from them, then the asset around both.
 */
#include "Snackora.Economy/EconomyTypes.h"

#include "Snackora.Economy/Api/AwayEarnings.h"
#include "Snackora.Economy/Api/AwayEarningsPopup.h"
#include "Snackora.Economy/Api/IncomeConfig.h"
#include "Snackora.Economy/Api/PayoutLabel.h"
#include "Snackora.Economy/Api/RestaurantIncome.h"
#include "Snackora.Economy/Api/SessionClock.h"
#include "ZarvoApp.DataSaving/Api/SaveTypes.h"
#include "engine/data/TypeFields.h"

#include <string>

namespace Snackora::Economy {

void RegisterEconomyTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Struct<IncomeTerm>()
      .Field("unit", &IncomeTerm::unit)
      .Field("weight", &IncomeTerm::weight);
  // The quoted names stand apart from the C++ members: renaming a member does not change the name
  // its field is registered under.
  TypeRegistry::Struct<IncomeLimit>()
      .Field("name", &IncomeLimit::name)
      .Field("base", &IncomeLimit::base)
      .Field("terms", &IncomeLimit::terms)
      .Field("advice", &IncomeLimit::advice);
  TypeRegistry::Struct<PassengerFormula>()
      .Field("base", &PassengerFormula::base)
      .Field("limits", &PassengerFormula::limits)
      .Field("extras", &PassengerFormula::extras);
  TypeRegistry::Struct<TicketFormula>()
      .Field("base", &TicketFormula::base)
      .Field("terms", &TicketFormula::terms);
  TypeRegistry::AssetType<IncomeConfig>()
      .Field("passengers", &IncomeConfig::passengers)
      .Field("ticket", &IncomeConfig::ticket)
      .Field("awayCapSeconds", &IncomeConfig::awayCapSeconds)
      .Field("awayMinimumSeconds", &IncomeConfig::awayMinimumSeconds);
  TypeRegistry::Struct<SessionClock>()
      .Field("LastSeen", &SessionClock::LastSeen)
      .Field("Pending", &SessionClock::Pending);
  // The field list above describes the record; this second registration makes it known to the save
  // system, through which AwayEarnings loads and writes it.
  ZarvoApp::DataSaving::Api::SaveTypes::Register<SessionClock>("Snackora.Economy");
  TypeRegistry::Component<RestaurantIncome>()
      .Field("_profitCalculator", &RestaurantIncome::_profitCalculator)
      .Field("_config", &RestaurantIncome::_config);
  TypeRegistry::Component<AwayEarnings>()
      .Field("_income", &AwayEarnings::_income)
      .Field("_keepInterval", &AwayEarnings::_keepInterval);
  TypeRegistry::Component<AwayEarningsPopup>()
      .Field("_amountText", &AwayEarningsPopup::_amountText)
      .Field("_collectButton", &AwayEarningsPopup::_collectButton);
  // Just the editable members are listed. The currency, the observer, the age of the rise and the
  // home position are runtime state and stay out.
  TypeRegistry::Component<PayoutLabel>()
      .Field("_text", &PayoutLabel::_text)
      .Field("_rise", &PayoutLabel::_rise)
      .Field("_duration", &PayoutLabel::_duration);
}

}  // namespace Snackora::Economy
