/*
 * Gives RegisterInputTypes an empty body: calling it registers no types.
 */
#include "engine/input/InputTypes.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterInputTypes() {}

}  // namespace engine
