// Registration of the economy's scene components (the profit calculator) with the type
// registry. Called once at start-up from the game's registration.
#pragma once

namespace Economics {

void RegisterEconomicsTypes();

}  // namespace Economics
