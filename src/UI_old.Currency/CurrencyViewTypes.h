// Registration of the currency counters (scene components) with the type registry. Called once
// at start-up from the game's registration.
#pragma once

namespace UI_old::Currency {

void RegisterCurrencyViewTypes();

}  // namespace UI_old::Currency
