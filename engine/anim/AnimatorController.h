// AnimatorController: the shared description an Animator runs. Parameters (bool, float, int,
// trigger, each with a default) and layers; each layer has a state machine of states (an
// optional clip, a speed, behaviours named by their registered type) with a default state, and
// transitions out of a state or out of "any state". A transition fires when all of its
// conditions hold (and, with an exit time, once the source state has played that far); it
// cross-fades over `duration` seconds.
//
// Loading resolves names: transitions to an unknown state and conditions on an unknown
// parameter are logged as errors and left out, an unknown default state falls back to the
// first; the rest of the controller loads. Shared asset: animators never change it.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/anim/AnimationClip.h"
#include "engine/data/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// The stable 32-bit hash of a parameter or state name (CRC-32 of its UTF-8 bytes).
int32_t AnimatorNameHash(std::string_view name);

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

/// One parameter as the animator lists it (`Animator::parameters`).
struct AnimatorControllerParameter {
  ENGINE_CLASS_NAME("Engine.AnimatorControllerParameter")
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
  int32_t nameHash = 0;
  float defaultFloat = 0.0f;
  int32_t defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
  ENGINE_CLASS_NAME("Engine.AnimatorCondition")
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
  int32_t parameterIndex = -1;  ///< resolved when the controller is prepared
  bool parameterIsInt = false;  ///< resolved with it: an Int compares its integer value
};

struct AnimatorStateTransition {
  ENGINE_CLASS_NAME("Engine.AnimatorStateTransition")
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  ///< normalized time of the source state
  float duration = 0.0f;  ///< cross-fade, seconds
  /// Any-state transitions only: whether it may restart the state it leads to. Off by default so
  /// a transition on a bool does not restart its state every frame while the bool holds.
  bool canTransitionToSelf = false;
  int32_t destinationIndex = -1;  ///< resolved when the controller is prepared
};

struct AnimatorState {
  ENGINE_CLASS_NAME("Engine.AnimatorState")
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float speed = 1.0f;
  std::vector<std::string> behaviours;  ///< StateMachineBehaviour type names
  std::vector<AnimatorStateTransition> transitions;
  int32_t nameHash = 0;
  int32_t fullPathHash = 0;  ///< hash of "<layer>.<state>"
};

struct AnimatorStateMachine {
  ENGINE_CLASS_NAME("Engine.AnimatorStateMachine")
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;
  int32_t defaultStateIndex = 0;  ///< resolved when the controller is prepared
};

enum class AnimatorLayerBlendingMode { Override = 0, Additive = 1 };

struct AnimatorControllerLayer {
  ENGINE_CLASS_NAME("Engine.AnimatorControllerLayer")
  std::string name;
  float defaultWeight = 0.0f;  ///< the first layer always weighs 1
  AnimatorLayerBlendingMode blendingMode = AnimatorLayerBlendingMode::Override;
  AnimatorStateMachine stateMachine;
};

class AnimatorController : public Asset {
 public:
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  /// Index of the parameter with that name hash, or -1.
  int32_t FindParameter(int32_t nameHash) const;
  /// Index of the state with that name or "<layer>.<name>" hash in a layer, or -1.
  int32_t FindState(int32_t layer, int32_t hash) const;

  /// Hashes names and resolves the references between states and parameters (see the header
  /// comment for what is logged and dropped). Loading calls it; controllers built in code call it
  /// once they are complete. Returns the number of problems logged.
  int Prepare();
  void OnAfterLoad() override { Prepare(); }
  ENGINE_CLASS_NAME("Engine.AnimatorController")

 private:
  /// (name hash, parameter index), sorted by hash. A controller has a handful of parameters and
  /// states look them up by name every frame: a binary search over a few pairs beats hashing
  /// the hash again.
  std::vector<std::pair<int32_t, int32_t>> _parameterByHash;
};

}  // namespace engine
