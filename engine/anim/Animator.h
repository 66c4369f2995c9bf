// Animator: runs an AnimatorController on its object. Parameters are set by name or by
// StringToHash(name); unknown names and type mismatches are warned about once per name (per
// animator) and otherwise ignored. Each frame the animator system (see AnimationSystem.h)
// advances every enabled animator on an active object, after Update and the routines and
// before LateUpdate:
//   1. the first evaluation enters each layer's default state (OnStateEnter);
//   2. each layer's state time advances by delta time x `speed` x the state's speed; a running
//      cross-fade that is complete ends (OnStateExit of the state it left);
//   3. when no cross-fade runs, the any-state transitions and then the current state's own are
//      checked in order; the first whose conditions hold (and whose exit time has come) fires and
//      resets the triggers it tested. Without a duration the state changes at once (OnStateExit,
//      then OnStateEnter); with one, the new state is entered now and the old one left when the
//      fade ends. One transition per layer per frame;
//   4. OnStateUpdate of the playing states;
//   5. the clips are sampled onto the transforms: every property any clip of the controller
//      animates starts from the value it had when the animator bound it, the first layer
//      overrides it, each further layer blends in by its weight (override: towards its own value;
//      additive: adds its change from the clip's first key). A property no playing clip animates
//      this frame goes back to that bind-time value. Step 5 is skipped where PoseCulling
//      (PoseCulling.h) says no camera sees the animator; a value that is what the transform
//      already holds from the last write is not written again.
// Disabling the animator (or its object) pauses it with its parameters and states kept.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class Transform;

struct AnimatorStateInfo {
  int32_t shortNameHash = 0;  ///< hash of the state's name
  int32_t fullPathHash = 0;   ///< hash of "<layer>.<state>"
  float normalizedTime = 0.0f;  ///< played time / length; the integer part counts the loops
  float length = 0.0f;          ///< seconds of the state's clip (1 for a state without clip)
  float speed = 1.0f;
  bool loop = false;
  /// True for the state's name or "<layer>.<state>".
  bool IsName(std::string_view name) const;
};

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  Animator();
  ~Animator() override;

  static int32_t StringToHash(std::string_view name) { return AnimatorNameHash(name); }

  void SetBool(std::string_view name, bool value);
  void SetBool(int32_t id, bool value);
  bool GetBool(std::string_view name);
  bool GetBool(int32_t id);
  void SetFloat(std::string_view name, float value);
  void SetFloat(int32_t id, float value);
  float GetFloat(std::string_view name);
  float GetFloat(int32_t id);
  void SetInteger(std::string_view name, int32_t value);
  void SetInteger(int32_t id, int32_t value);
  int32_t GetInteger(std::string_view name);
  int32_t GetInteger(int32_t id);
  void SetTrigger(std::string_view name);
  void SetTrigger(int32_t id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int32_t id);

  /// The controller's parameters (empty without a controller).
  const std::vector<AnimatorControllerParameter>& parameters() const;
  int32_t parameterCount() const { return static_cast<int32_t>(parameters().size()); }

  int32_t layerCount() const;
  /// -1 when no layer has that name.
  int32_t GetLayerIndex(std::string_view layerName) const;
  std::string GetLayerName(int32_t layerIndex) const;
  /// The first layer always weighs 1 (setting it is ignored); 0 for an index out of range.
  float GetLayerWeight(int32_t layerIndex);
  void SetLayerWeight(int32_t layerIndex, float weight);

  /// The state a layer plays (during a cross-fade: the one it is leaving).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layerIndex);
  /// The state a cross-fade leads to; an empty info when none runs.
  AnimatorStateInfo GetNextAnimatorStateInfo(int32_t layerIndex);
  bool IsInTransition(int32_t layerIndex);

  /// Jumps to a state at once (cancelling a cross-fade), at a normalized time. A layer of -1
  /// means the first layer that has the state. Unknown states are warned about once.
  void Play(std::string_view stateName, int32_t layer = -1, float normalizedTime = 0.0f);
  void Play(int32_t stateNameHash, int32_t layer = -1, float normalizedTime = 0.0f);

  /// One evaluation step of `deltaTime` seconds (the animator system calls it each frame);
  /// without `writePose` only steps 1 to 4.
  void Evaluate(float deltaTime, bool writePose = true);
  /// Whether a camera of the system's pass sees the renderers below this animator (a sphere
  /// round them, measured when first asked after binding); true when there are none.
  bool PoseSeen(const class AnimationSystem& system);
  /// Forgets the bound transforms and states and starts the controller afresh: after changing
  /// the hierarchy below the animator. Parameters go back to their defaults.
  void Rebind();

  void OnEnable() override;
  void OnDisable() override;
  ENGINE_CLASS_NAME("Engine.Animator")

 private:
  struct ParameterValue {
    float f = 0.0f;
    int32_t i = 0;
    bool b = false;
  };
  struct LayerRuntime {
    int32_t state = -1;
    double time = 0.0;          ///< seconds played in `state`
    double prevNormalized = 0.0;
    int32_t next = -1;          ///< cross-fade target, -1 when none
    double nextTime = 0.0;
    float fadeDuration = 0.0f;
    float fadeElapsed = 0.0f;
    float weight = 0.0f;
    bool entered = false;
  };
  struct Binding {
    Ref<Transform> target;
    ClipProperty property = ClipProperty::Position;
    uint8_t mask = 0;  ///< every axis some clip animates
    Vector3 rest;
    Vector3 value;
    Vector3 sample[2];
    uint8_t sampleMask[2] = {0, 0};
    /// A rotation binding whose value this frame is one full curve of the first layer's state
    /// alone: that curve's rotation, taken as it is (no angles and back).
    Quaternion sampleRotation;
    bool sampleRotationOk = false;
    bool rotationFromSample = false;
    /// What the last write put there: the value asked for and what the transform then held.
    bool written = false;
    bool lastAsRotation = false;
    Vector3 lastValue;
    Quaternion lastRotation;
    Vector3 heldValue;
    Quaternion heldRotation;
  };
  struct ClipBindings {
    const AnimationClip* clip = nullptr;
    std::vector<int32_t> curveBinding;  ///< per curve, -1 when its target is missing
  };

  bool EnsureBound();
  int32_t ParameterIndex(int32_t hash, std::string_view name, std::string_view op,
                         AnimatorControllerParameterType wanted);
  enum class WarnKind { NoController = 0, Parameter = 1, State = 2 };
  bool Warned(WarnKind kind, int32_t hash) const;
  void WarnOnce(WarnKind kind, int32_t hash, const std::string& message);
  ParameterValue* Param(int32_t hash, std::string_view name, std::string_view op, AnimatorControllerParameterType t);

  const AnimatorState& StateOf(int32_t layer, int32_t state) const;
  AnimatorStateInfo InfoOf(int32_t layer, int32_t state, double time) const;
  static float LengthOf(const AnimatorState& s);
  using Callback = void (StateMachineBehaviour::*)(Animator&, const AnimatorStateInfo&, int32_t);
  void Notify(int32_t layer, int32_t state, double time, Callback cb);
  void Enter(int32_t layer, int32_t state, double time);
  void Exit(int32_t layer, int32_t state, double time);
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  const AnimatorStateTransition* FindTransition(int32_t layer, double prevNormalized, double normalized) const;
  void StartTransition(int32_t layer, const AnimatorStateTransition& t);
  void StepLayer(int32_t layer, float dt);
  bool Rebound(int32_t bindCount) const { return bindCount != _bindCount; }
  const ClipBindings* BindingsFor(const AnimationClip* clip) const;
  void SampleClip(const AnimationClip* clip, double time, int slot, bool additive, std::vector<int32_t>& touched);
  void ApplyPose();
  void Write(Binding& b);
  void JumpTo(int32_t layer, int32_t state, float normalizedTime);

  std::shared_ptr<AnimatorController> _bound;  ///< the controller the runtime state below is for
  std::vector<ParameterValue> _values;
  std::vector<LayerRuntime> _layers;
  /// Per layer, per state, the behaviour instances.
  std::vector<std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>>> _behaviours;
  std::vector<Binding> _bindings;
  std::vector<ClipBindings> _clipBindings;
  std::vector<int32_t> _touched;  ///< scratch: bindings a layer sampled this frame
  std::unordered_set<int64_t> _warned;  ///< kind and name hash of what was warned about
  int32_t _bindCount = 0;  ///< bumped by each rebind: callbacks may rebind under a running step
  float _seenRadius = -2.0f;  ///< round the object's position; -1 without renderers, -2 not measured
  bool _registered = false;
};

}  // namespace engine
