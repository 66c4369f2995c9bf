// Registers the physics module's component types with the type registry.
#include "engine/data/EngineTypes.h"

namespace engine {

void RegisterPhysicsTypes() {}

}  // namespace engine
