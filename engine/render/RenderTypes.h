// Registration of the render model's components and assets with the type registry; RegisterEngineTypes calls it.
#pragma once

namespace engine {

void RegisterRenderTypes();

}  // namespace engine
