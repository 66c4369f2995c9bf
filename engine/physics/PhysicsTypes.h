// Registration of the physics components with the type registry; RegisterEngineTypes calls it.
#pragma once

namespace engine {

void RegisterPhysicsTypes();

}  // namespace engine
