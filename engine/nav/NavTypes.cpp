// Registers the nav module's component types with the type registry.
#include "engine/data/EngineTypes.h"

namespace engine {

void RegisterNavTypes() {}

}  // namespace engine
