// AnimatorPreset: parameter values and layer weights an object's Animator starts with, set from
// scene data, for animated objects that no code drives (a preview row of poses, scenery that
// only ever plays one state). At Start it activates the objects at the paths in `show` (below
// this one, "Tray" or "Model/Hips"), turns on every bool named in `bools`, sets each layer named
// in `layerWeights` to its weight and, with `startTime` above 0, advances the animator by that
// many seconds so copies of one look do not move in step. Unknown names are warned about.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {

struct AnimatorLayerWeight {
  ENGINE_CLASS_NAME("Engine.AnimatorLayerWeight")
  std::string layer;
  float weight = 1.0f;
};

class AnimatorPreset : public Component {
 public:
  std::vector<std::string> show;
  std::vector<std::string> bools;
  std::vector<AnimatorLayerWeight> layerWeights;
  float startTime = 0.0f;  ///< [Units: s]

  void Start() override;
  ENGINE_CLASS_NAME("Engine.AnimatorPreset")
};

}  // namespace engine
