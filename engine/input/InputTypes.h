// Registration of the input module's components with the type registry; RegisterEngineTypes calls it.
#pragma once

namespace engine {

void RegisterInputTypes();

}  // namespace engine
