#include "Tramwick.Economics/EconomicsTypes.h"

namespace Tramwick::Economics {

void RegisterEconomicsTypes() {
  // The wallet and its currencies are bound by the game context, not named by scenes or
  // files: nothing to register yet. Scene components of this module register here.
}

}  // namespace Tramwick::Economics
