// Registers the anim module's component types with the type registry.
#include "engine/data/EngineTypes.h"

namespace engine {

void RegisterAnimTypes() {}

}  // namespace engine
