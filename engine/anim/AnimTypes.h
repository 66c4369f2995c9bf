// Registration of the animation components and assets with the type registry; RegisterEngineTypes calls it.
#pragma once

namespace engine {

void RegisterAnimTypes();

}  // namespace engine
