// Registration of the legacy economy's own types with the type registry. Called once at
// start-up from the game's registration.
#pragma once

namespace Tramwick::Economics {

void RegisterEconomicsTypes();

}  // namespace Tramwick::Economics
