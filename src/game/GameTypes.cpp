#include "game/GameTypes.h"

namespace snackora {

void RegisterGameTypes() {}

}  // namespace snackora
