#include "engine/data/EngineTypes.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterInputTypes() {}

}  // namespace engine
