/*
 * Forwards to each engine layer's own registration function in a fixed sequence, data types first
 * and audio last, and keeps no state of its own between calls.
 */
#include "engine/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes() {
  RegisterDataTypes();
  RegisterUiTypes();
  RegisterRenderTypes();
  RegisterInputTypes();
  RegisterPhysicsTypes();
  RegisterNavTypes();
  RegisterAnimTypes();
  RegisterAudioTypes();
}

}  // namespace engine
