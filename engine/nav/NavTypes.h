// Registration of the navigation components with the type registry; RegisterEngineTypes calls it.
#pragma once

namespace engine {

void RegisterNavTypes();

}  // namespace engine
