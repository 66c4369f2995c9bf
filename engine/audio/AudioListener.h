// AudioListener: where the game hears from. Put one on the camera rig, whose position is the
// point the camera looks at; placed sounds are attenuated by their distance to it and panned
// along its right axis. The latest one enabled is the listener; without one, the origin is.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
 public:
  ENGINE_CLASS_NAME("Engine.AudioListener")
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
