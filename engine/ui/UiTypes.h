// Registration of the UI toolkit's components with the type registry; RegisterEngineTypes calls it.
#pragma once

namespace engine {

void RegisterUiTypes();

}  // namespace engine
