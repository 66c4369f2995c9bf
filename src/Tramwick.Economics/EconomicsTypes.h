// Registration of the economy's scene components (the profit calculator and the currency
// counters) with the type registry. Called once at start-up from the game's registration.
#pragma once

namespace Tramwick::Economics {

void RegisterEconomicsTypes();

}  // namespace Tramwick::Economics
