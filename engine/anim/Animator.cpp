/*
 * Runs the controller's state machines for one animator and turns the result into transform
 * values. EnsureBound builds the runtime state from the controller: parameter values, one record
 * per layer, behaviour instances and the transform properties the clips animate. Evaluate then
 * steps each layer through StepLayer, which moves time, fades and transitions and calls the
 * behaviours, and ends with ApplyPose, which samples the clips, blends the layers and hands each
 * property to Write. Behaviour callbacks may rebind the animator in the middle of a step, so code
 * that calls them compares _bindCount afterwards and stops if it changed.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const char* TypeLabel(AnimatorControllerParameterType t) {
  switch (t) {
    case AnimatorControllerParameterType::Float: return "Float";
    case AnimatorControllerParameterType::Int: return "Int";
    case AnimatorControllerParameterType::Bool: return "Bool";
    case AnimatorControllerParameterType::Trigger: return "Trigger";
  }
  return "?";
}

// Whether a state that moved from `prev` to `cur` (normalized) passed the exit time `exit`. Below
// 1 it comes once per loop; from 1 on it stays reached.
bool ExitTimeReached(double prev, double cur, float exit) {
  // From 1 on the loops are counted too: an exit time of 2.5 holds from the middle of the third
  // loop onwards.
  if (exit >= 1.0f) return cur >= exit;
  // Both sides are shifted by the exit time, so a whole number is crossed exactly when it is
  // passed. With exit 0.75, going from 0.7 to 0.8 gives floor(0.05) = 0 against floor(-0.05) = -1,
  // which is true; going from 1.7 to 1.8 is true again.
  return std::floor(cur - exit) > std::floor(prev - exit);
}

// A state just entered has "passed" nothing yet, but an exit time of 0 holds at once.
constexpr double kBeforeStart = -1e-9;

// Added to the sphere round a character's renderers when asking whether a camera sees it: the
// limbs reach out of their bind-time bounds, and the camera moves after the animators (in
// LateUpdate), so a view is a frame old.
constexpr float kSeenMargin = 1.0f;

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
  int32_t h = AnimatorNameHash(name);
  return h == shortNameHash || h == fullPathHash;
}

Animator::Animator() = default;
Animator::~Animator() = default;

// ---- binding --------------------------------------------------------------------------------------

bool Animator::EnsureBound() {
  // Assigning another controller takes effect here, at the next call that needs the runtime state.
  // A null controller never counts as bound, so in that case the state below is cleared on each
  // call and false is returned.
  if (_bound == controller && _bound) return true;
  _bound = controller;
  // Tells a step that is still running further up the stack that its references into the vectors
  // cleared below are gone.
  ++_bindCount;
  _values.clear();
  _layers.clear();
  _behaviours.clear();
  _bindings.clear();
  _clipBindings.clear();
  _seenRadius = -2.0f;
  if (!_bound) return false;

  // Values are kept in the order of the controller's parameters, so an index from FindParameter or
  // a condition's parameterIndex fits both lists.
  for (const auto& p : _bound->parameters) {
    ParameterValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    _values.push_back(v);
  }
  for (size_t l = 0; l < _bound->layers.size(); ++l) {
    const auto& layer = _bound->layers[l];
    LayerRuntime rt;
    // The first layer ignores its default weight.
    rt.weight = l == 0 ? 1.0f : layer.defaultWeight;
    // A layer without states gets -1, which StepLayer and ApplyPose skip.
    rt.state = layer.stateMachine.states.empty() ? -1 : layer.stateMachine.defaultStateIndex;
    rt.prevNormalized = kBeforeStart;
    _layers.push_back(rt);
    auto& perState = _behaviours.emplace_back();
    // Each state gets a list, even an empty one, before anything can skip the rest of the loop
    // body. Notify relies on this to index _behaviours directly by layer and state.
    for (const auto& s : layer.stateMachine.states) {
      auto& list = perState.emplace_back();
      for (const auto& typeName : s.behaviours) {
        if (auto b = StateMachineBehaviour::Create(typeName)) list.push_back(std::shared_ptr<StateMachineBehaviour>(std::move(b)));
        else
          Debug::LogError("Animator: state '" + s.name + "' of '" + name() + "' names the behaviour type '" + typeName +
                          "', which is not registered; it is left out");
      }
      // One binding per (transform, property) across every clip of the controller.
      if (!s.clip || BindingsFor(s.clip.get())) continue;
      ClipBindings cb;
      cb.clip = s.clip.get();
      for (const ClipCurve& c : s.clip->curves) {
        Transform* t = FindClipTarget(transform(), c.path);
        if (!t) {
          Debug::LogWarning("Animator: clip '" + s.clip->name() + "' animates '" + c.path + "', which '" + name() +
                            "' does not have");
          // The -1 keeps curveBinding parallel to the clip's curves; SampleClip uses one index for
          // both and passes over such curves.
          cb.curveBinding.push_back(-1);
          continue;
        }
        int32_t found = -1;
        // Curves of different clips that move the same property of the same transform share one
        // binding, which is what lets layers and cross-fades blend them.
        for (size_t b = 0; b < _bindings.size(); ++b)
          if (_bindings[b].target.get() == t && _bindings[b].property == c.property) found = static_cast<int32_t>(b);
        if (found < 0) {
          Binding b;
          b.target = t;
          b.property = c.property;
          // The rest value is whatever the transform holds now, so a Rebind during play takes the
          // current pose as the new rest pose.
          b.rest = ReadClipProperty(*t, c.property);
          found = static_cast<int32_t>(_bindings.size());
          _bindings.push_back(b);
        }
        // Collects the axes of all curves on this binding: masks 1 and 4 together give 5, the
        // first and third axis. Write passes this mask on with the value.
        _bindings[static_cast<size_t>(found)].mask |= c.axisMask;
        cb.curveBinding.push_back(found);
      }
      _clipBindings.push_back(std::move(cb));
    }
  }
  // Room for a layer that samples every binding, so that ApplyPose need not allocate during a
  // frame.
  _touched.reserve(_bindings.size());
  return true;
}

// Dropping _bound makes EnsureBound rebuild even though the controller is the same. Called from a
// behaviour, this ends the running step through the changed _bindCount.
void Animator::Rebind() {
  _bound.reset();
  EnsureBound();
}

// The pointer leads into _clipBindings and is good only until the next rebind.
const Animator::ClipBindings* Animator::BindingsFor(const AnimationClip* clip) const {
  for (const auto& cb : _clipBindings)
    if (cb.clip == clip) return &cb;
  return nullptr;
}

// The flag keeps the animator from being added twice.
void Animator::OnEnable() {
  if (!_registered) AnimationSystem::Get().Add(this);
  _registered = true;
}

// Uses Find, not Get, so that disabling an animator never creates a system just to leave it.
// Nothing of the runtime state is cleared, so enabling resumes where it stopped.
void Animator::OnDisable() {
  if (AnimationSystem* system = _registered ? AnimationSystem::Find() : nullptr) system->Remove(this);
  _registered = false;
}

// ---- parameters -----------------------------------------------------------------------------------

bool Animator::Warned(WarnKind kind, int32_t hash) const {
  // The kind sits in the upper 32 bits and the hash in the lower. Hashes can be negative, and
  // without the unsigned cast the sign would fill the upper half and wipe out the kind: kind 1
  // with hash -1 must give 0x1FFFFFFFF.
  return _warned.contains((static_cast<int64_t>(kind) << 32) | static_cast<uint32_t>(hash));
}

// The insert succeeds only the first time a key is seen. The set is not cleared by a rebind, so a
// warning given once stays silent afterwards.
void Animator::WarnOnce(WarnKind kind, int32_t hash, const std::string& message) {
  if (_warned.insert((static_cast<int64_t>(kind) << 32) | static_cast<uint32_t>(hash)).second) Debug::LogWarning(message);
}

// Binds if needed, looks the parameter up and checks its type; any failure gives -1, which callers
// treat as "do nothing". A missing parameter and a wrong type share one warning key, so a hash is
// reported once whichever method hits it first.
int32_t Animator::ParameterIndex(int32_t hash, std::string_view paramName, std::string_view op,
                                 AnimatorControllerParameterType wanted) {
  // The messages are built only when something is wrong: setters run every frame.
  auto who = [&] { return "Animator." + std::string(op) + ": "; };
  // The overloads that take an id pass an empty name, so the message falls back to the hash.
  auto what = [&] {
    return paramName.empty() ? "the parameter with hash " + std::to_string(hash) : "parameter '" + std::string(paramName) + "'";
  };
  if (!EnsureBound()) {
    if (!Warned(WarnKind::NoController, 0)) WarnOnce(WarnKind::NoController, 0, who() + "'" + name() + "' has no controller");
    return -1;
  }
  int32_t index = _bound->FindParameter(hash);
  if (index < 0) {
    if (!Warned(WarnKind::Parameter, hash)) WarnOnce(WarnKind::Parameter, hash, who() + what() + " does not exist on '" + name() + "'");
    return -1;
  }
  auto type = _bound->parameters[static_cast<size_t>(index)].type;
  // Triggers and bools share the If/IfNot conditions, so bool setters and getters serve both.
  bool fits = type == wanted || (wanted == AnimatorControllerParameterType::Bool && type == AnimatorControllerParameterType::Trigger) ||
              (wanted == AnimatorControllerParameterType::Trigger && type == AnimatorControllerParameterType::Bool);
  if (!fits) {
    if (!Warned(WarnKind::Parameter, hash))
      WarnOnce(WarnKind::Parameter, hash, who() + what() + " of '" + name() + "' is a " + TypeLabel(type) + ", not a " + TypeLabel(wanted));
    return -1;
  }
  return index;
}

// The pointer leads into _values, so use it at once and do not keep it across anything that may
// rebind.
Animator::ParameterValue* Animator::Param(int32_t hash, std::string_view paramName, std::string_view op,
                                          AnimatorControllerParameterType t) {
  int32_t i = ParameterIndex(hash, paramName, op, t);
  return i < 0 ? nullptr : &_values[static_cast<size_t>(i)];
}

// Each use defines a pair of setters, by name and by id. The name version hashes the name and
// passes it along only for the warning text; a failed lookup leaves everything unchanged.
#define ANIMATOR_SETTER(Op, Type, Member, T)                                                    \
  void Animator::Op(std::string_view n, T value) {                                             \
    if (auto* p = Param(AnimatorNameHash(n), n, #Op, AnimatorControllerParameterType::Type)) p->Member = value; \
  }                                                                                             \
  void Animator::Op(int32_t id, T value) {                                                      \
    if (auto* p = Param(id, {}, #Op, AnimatorControllerParameterType::Type)) p->Member = value; \
  }
// A failed lookup returns T{}, which is false or 0.
#define ANIMATOR_GETTER(Op, Type, Member, T)                                                    \
  T Animator::Op(std::string_view n) {                                                          \
    auto* p = Param(AnimatorNameHash(n), n, #Op, AnimatorControllerParameterType::Type);        \
    return p ? p->Member : T{};                                                                 \
  }                                                                                             \
  T Animator::Op(int32_t id) {                                                                  \
    auto* p = Param(id, {}, #Op, AnimatorControllerParameterType::Type);                        \
    return p ? p->Member : T{};                                                                 \
  }
ANIMATOR_SETTER(SetBool, Bool, b, bool)
ANIMATOR_GETTER(GetBool, Bool, b, bool)
ANIMATOR_SETTER(SetFloat, Float, f, float)
ANIMATOR_GETTER(GetFloat, Float, f, float)
ANIMATOR_SETTER(SetInteger, Int, i, int32_t)
ANIMATOR_GETTER(GetInteger, Int, i, int32_t)
#undef ANIMATOR_SETTER
#undef ANIMATOR_GETTER

void Animator::SetTrigger(std::string_view n) {
  // The trigger stays set until a transition that tests it fires, ResetTrigger clears it or a
  // rebind restores the default.
  if (auto* p = Param(AnimatorNameHash(n), n, "SetTrigger", AnimatorControllerParameterType::Trigger)) p->b = true;
}
void Animator::SetTrigger(int32_t id) {
  if (auto* p = Param(id, {}, "SetTrigger", AnimatorControllerParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
  if (auto* p = Param(AnimatorNameHash(n), n, "ResetTrigger", AnimatorControllerParameterType::Trigger)) p->b = false;
}
void Animator::ResetTrigger(int32_t id) {
  if (auto* p = Param(id, {}, "ResetTrigger", AnimatorControllerParameterType::Trigger)) p->b = false;
}

// Reads the assigned controller without binding it. The empty list is static because a reference
// is returned.
const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
  static const std::vector<AnimatorControllerParameter> kNone;
  return controller ? controller->parameters : kNone;
}

// ---- layers and states ----------------------------------------------------------------------------

int32_t Animator::layerCount() const { return controller ? static_cast<int32_t>(controller->layers.size()) : 0; }

int32_t Animator::GetLayerIndex(std::string_view layerName) const {
  if (!controller) return -1;
  for (size_t i = 0; i < controller->layers.size(); ++i)
    if (controller->layers[i].name == layerName) return static_cast<int32_t>(i);
  return -1;
}

std::string Animator::GetLayerName(int32_t layerIndex) const {
  if (!controller || layerIndex < 0 || layerIndex >= layerCount()) return {};
  return controller->layers[static_cast<size_t>(layerIndex)].name;
}

// Binds first, so the weights can be read before the first evaluation.
float Animator::GetLayerWeight(int32_t layerIndex) {
  if (!EnsureBound() || layerIndex < 0 || layerIndex >= static_cast<int32_t>(_layers.size())) return 0.0f;
  return _layers[static_cast<size_t>(layerIndex)].weight;
}

// Index 0 is refused because ApplyPose gives the first layer full weight anyway. A weight set here
// lasts until the next rebind, which restores the layer's default.
void Animator::SetLayerWeight(int32_t layerIndex, float weight) {
  if (!EnsureBound() || layerIndex <= 0 || layerIndex >= static_cast<int32_t>(_layers.size())) return;
  _layers[static_cast<size_t>(layerIndex)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// No range check: callers must rule out a state of -1 first. It reads _bound and not controller,
// because the runtime indices belong to the bound one.
const AnimatorState& Animator::StateOf(int32_t layer, int32_t state) const {
  return _bound->layers[static_cast<size_t>(layer)].stateMachine.states[static_cast<size_t>(state)];
}

// The fallback of 1 keeps the divisions by length valid. It also gives a state without a clip a
// time scale: at speed 1, an exit time of 0.5 comes after half a second.
float Animator::LengthOf(const AnimatorState& s) { return s.clip && s.clip->length > 0.0f ? s.clip->length : 1.0f; }

// A state of -1, such as the target when no cross-fade runs, gives a default info.
AnimatorStateInfo Animator::InfoOf(int32_t layer, int32_t state, double time) const {
  AnimatorStateInfo info;
  if (state < 0) return info;
  const AnimatorState& s = StateOf(layer, state);
  info.shortNameHash = s.nameHash;
  info.fullPathHash = s.fullPathHash;
  info.length = LengthOf(s);
  // Not wrapped: 3 seconds into a 2-second clip gives 1.5, one full loop and a half.
  info.normalizedTime = static_cast<float>(time / info.length);
  info.speed = s.speed;
  info.loop = s.clip && s.clip->loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layerIndex) {
  if (!EnsureBound() || layerIndex < 0 || layerIndex >= static_cast<int32_t>(_layers.size())) return {};
  const auto& l = _layers[static_cast<size_t>(layerIndex)];
  return InfoOf(layerIndex, l.state, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int32_t layerIndex) {
  if (!EnsureBound() || layerIndex < 0 || layerIndex >= static_cast<int32_t>(_layers.size())) return {};
  const auto& l = _layers[static_cast<size_t>(layerIndex)];
  return InfoOf(layerIndex, l.next, l.nextTime);
}

bool Animator::IsInTransition(int32_t layerIndex) {
  if (!EnsureBound() || layerIndex < 0 || layerIndex >= static_cast<int32_t>(_layers.size())) return false;
  return _layers[static_cast<size_t>(layerIndex)].next >= 0;
}

// Calls one callback on each behaviour of a state, in list order. The info is built once
// beforehand, so all of them see the same values.
void Animator::Notify(int32_t layer, int32_t state, double time, Callback cb) {
  if (state < 0) return;
  const auto& list = _behaviours[static_cast<size_t>(layer)][static_cast<size_t>(state)];
  if (list.empty()) return;  // most states have no behaviour, and this runs for each every frame
  AnimatorStateInfo info = InfoOf(layer, state, time);
  int32_t bindCount = _bindCount;
  for (size_t i = 0; i < list.size(); ++i) {
    std::shared_ptr<StateMachineBehaviour> keep = list[i];  // lives on if the callback rebinds
    (keep.get()->*cb)(*this, info, layer);
    // After a rebind `list` refers to destroyed storage, so the remaining behaviours are not
    // called.
    if (Rebound(bindCount)) return;
  }
}

void Animator::Enter(int32_t layer, int32_t state, double time) { Notify(layer, state, time, &StateMachineBehaviour::OnStateEnter); }
void Animator::Exit(int32_t layer, int32_t state, double time) { Notify(layer, state, time, &StateMachineBehaviour::OnStateExit); }

// The layers are searched in order and the first match is taken; a layer of 0 or more limits the
// search to that one. Without a controller the call does nothing.
void Animator::Play(std::string_view stateName, int32_t layer, float normalizedTime) {
  if (!EnsureBound()) return;
  int32_t hash = AnimatorNameHash(stateName);
  for (int32_t l = 0; l < static_cast<int32_t>(_layers.size()); ++l) {
    if (layer >= 0 && l != layer) continue;
    if (int32_t s = _bound->FindState(l, hash); s >= 0) return JumpTo(l, s, normalizedTime);
  }
  WarnOnce(WarnKind::State, hash, std::string(kShortName) + ".Play: '" + name() + "' has no state '" + std::string(stateName) + "'" +
                     (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
}

void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime) {
  if (!EnsureBound()) return;
  for (int32_t l = 0; l < static_cast<int32_t>(_layers.size()); ++l) {
    if (layer >= 0 && l != layer) continue;
    if (int32_t s = _bound->FindState(l, stateNameHash); s >= 0) return JumpTo(l, s, normalizedTime);
  }
  WarnOnce(WarnKind::State, stateNameHash, std::string(kShortName) + ".Play: '" + name() + "' has no state with hash " + std::to_string(stateNameHash));
}

// Leaves whatever the layer plays and starts the given state. During a cross-fade both states have
// been entered, so both get their exit, the fade's target first.
void Animator::JumpTo(int32_t layer, int32_t state, float normalizedTime) {
  auto keep = _bound;
  int32_t bindCount = _bindCount;
  // A default state that was never entered gets no exit callback.
  if (_layers[static_cast<size_t>(layer)].entered) {
    const auto& before = _layers[static_cast<size_t>(layer)];
    if (before.next >= 0) Exit(layer, before.next, before.nextTime);
    if (Rebound(bindCount)) return;
    Exit(layer, before.state, before.time);
    if (Rebound(bindCount)) return;
  }
  auto& l = _layers[static_cast<size_t>(layer)];
  l.next = -1;
  l.state = state;
  // Converts to seconds: 0.5 in a 2-second clip starts at 1.0.
  l.time = normalizedTime * LengthOf(StateOf(layer, state));
  // Starts just below the jump target, so that an exit time equal to it still counts as passed in
  // the next step.
  l.prevNormalized = normalizedTime + kBeforeStart;
  // Set before the callback; otherwise StepLayer would enter the state a second time.
  l.entered = true;
  Enter(layer, state, l.time);
}

// ---- evaluation -----------------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
  // All conditions must hold. An empty list holds, so a transition with only an exit time fires as
  // soon as that time is reached.
  for (const auto& c : t.conditions) {
    const ParameterValue& v = _values[static_cast<size_t>(c.parameterIndex)];
    float number = c.parameterIsInt ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = v.b; break;
      case AnimatorConditionMode::IfNot: holds = !v.b; break;
      case AnimatorConditionMode::Greater: holds = number > c.threshold; break;
      case AnimatorConditionMode::Less: holds = number < c.threshold; break;
      // The threshold is rounded to a whole number before the comparison, so 2.9999 compares as 3.
      case AnimatorConditionMode::Equals: holds = v.i == static_cast<int32_t>(std::lround(c.threshold)); break;
      case AnimatorConditionMode::NotEqual: holds = v.i != static_cast<int32_t>(std::lround(c.threshold)); break;
    }
    if (!holds) return false;
  }
  return true;
}

const AnimatorStateTransition* Animator::FindTransition(int32_t layer, double prevNormalized, double normalized) const {
  const auto& l = _layers[static_cast<size_t>(layer)];
  auto usable = [&](const AnimatorStateTransition& t) {
    // An exit time below 1 counts only in the step that crosses it. If 0.75 is crossed while a
    // condition fails and the condition becomes true at 0.9, the transition waits until 1.75.
    if (t.hasExitTime && !ExitTimeReached(prevNormalized, normalized, t.exitTime)) return false;
    return ConditionsHold(t);
  };
  // Any-state transitions come first and so win over the state's own. Unless canTransitionToSelf
  // is set, one that leads to the current state is skipped; otherwise it would restart that state
  // for as long as its conditions hold.
  for (const auto& t : _bound->layers[static_cast<size_t>(layer)].stateMachine.anyStateTransitions)
    if ((t.canTransitionToSelf || t.destinationIndex != l.state) && usable(t)) return &t;
  for (const auto& t : StateOf(layer, l.state).transitions)
    if (usable(t)) return &t;
  return nullptr;
}

void Animator::StartTransition(int32_t layer, const AnimatorStateTransition& t) {
  // Only real triggers are used up; a bool tested by the same kind of condition keeps its value.
  // This happens before the callbacks, so a trigger set inside one of them is kept for a later
  // step.
  for (const auto& c : t.conditions)
    if (_bound->parameters[static_cast<size_t>(c.parameterIndex)].type == AnimatorControllerParameterType::Trigger)
      _values[static_cast<size_t>(c.parameterIndex)].b = false;
  auto& l = _layers[static_cast<size_t>(layer)];
  // Such a transition never sets `next`, so ApplyPose can divide by fadeDuration knowing that it
  // is above zero.
  if (t.duration <= 0.0f) {
    int32_t bindCount = _bindCount;
    int32_t destination = t.destinationIndex;
    Exit(layer, l.state, l.time);
    if (Rebound(bindCount)) return;
    auto& again = _layers[static_cast<size_t>(layer)];
    again.state = destination;
    again.time = 0.0;
    again.prevNormalized = kBeforeStart;
    Enter(layer, again.state, 0.0);
    return;
  }
  // The old state stays the current one until the fade ends. With fadeElapsed at 0, this frame
  // still shows the old pose alone; the new state gains influence from the next frame on.
  l.next = t.destinationIndex;
  l.nextTime = 0.0;
  l.fadeDuration = t.duration;
  l.fadeElapsed = 0.0f;
  Enter(layer, l.next, 0.0);
}

// Advances one layer by one frame: enter if needed, move the times, then either finish a running
// fade or look for a transition, and last send the updates.
void Animator::StepLayer(int32_t layer, float dt) {
  if (_layers[static_cast<size_t>(layer)].state < 0) return;
  int32_t bindCount = _bindCount;
  // The default state is entered here and not when binding, so reading a parameter or a state
  // beforehand triggers no callbacks.
  if (!_layers[static_cast<size_t>(layer)].entered) {
    _layers[static_cast<size_t>(layer)].entered = true;
    Enter(layer, _layers[static_cast<size_t>(layer)].state, _layers[static_cast<size_t>(layer)].time);
    if (Rebound(bindCount)) return;
  }
  // Fetched after the enter callback, which may have jumped to another state.
  auto& l = _layers[static_cast<size_t>(layer)];
  const AnimatorState& s = StateOf(layer, l.state);
  double prev = l.prevNormalized;
  l.time += static_cast<double>(dt) * speed * s.speed;
  double now = l.time / LengthOf(s);
  l.prevNormalized = now;
  if (l.next >= 0) {
    l.nextTime += static_cast<double>(dt) * speed * StateOf(layer, l.next).speed;
    // The fade runs on plain delta time, unaffected by `speed`: with speed 0 the states stand
    // still but the fade still completes.
    l.fadeElapsed += dt;
    if (l.fadeElapsed >= l.fadeDuration) {
      // The finished state is copied out and the layer switched over before the exit callback
      // runs, so the behaviour already sees the new state as the current one.
      int32_t left = l.state;
      double leftTime = l.time;
      l.state = l.next;
      l.time = l.nextTime;
      // Counting starts at the new state's present position. Exit times below 1 that it passed
      // during the fade have to come round again in the next loop.
      l.prevNormalized = l.time / LengthOf(StateOf(layer, l.state));
      l.next = -1;
      Exit(layer, left, leftTime);
    }
  } else if (const AnimatorStateTransition* t = FindTransition(layer, prev, now)) {
    StartTransition(layer, *t);
  }
  if (Rebound(bindCount)) return;
  // Copied into locals because the first update callback may rebind and destroy the layer records.
  // A state entered in this step gets its update in the same frame.
  const auto& after = _layers[static_cast<size_t>(layer)];
  int32_t playing = after.state, next = after.next;
  double playingTime = after.time, nextTime = after.nextTime;
  Notify(layer, playing, playingTime, &StateMachineBehaviour::OnStateUpdate);
  if (next >= 0 && !Rebound(bindCount)) Notify(layer, next, nextTime, &StateMachineBehaviour::OnStateUpdate);
}

// Evaluates a clip's curves into one of the two sample slots of each binding: 0 for the current
// state, 1 for the fade's target. Indices of bindings sampled for the first time in this layer go
// into `touched`, so that ApplyPose visits only those.
void Animator::SampleClip(const AnimationClip* clip, double time, int slot, bool additive, std::vector<int32_t>& touched) {
  const ClipBindings* cb = clip ? BindingsFor(clip) : nullptr;
  if (!cb) return;
  float local = clip->LocalTime(time);
  for (size_t c = 0; c < clip->curves.size(); ++c) {
    int32_t b = cb->curveBinding[c];
    if (b < 0) continue;
    const ClipCurve& curve = clip->curves[c];
    Binding& bind = _bindings[static_cast<size_t>(b)];
    Vector3 v = curve.Evaluate(local);
    // Additive layers use the change since the clip's start: a curve that begins at 2 and is now
    // at 5 contributes 3.
    if (additive) v = v - curve.Evaluate(0.0f);
    // Empty masks in both slots mean not yet sampled in this layer; ApplyPose empties them again
    // after use.
    if (!bind.sampleMask[0] && !bind.sampleMask[1]) touched.push_back(b);
    if (slot == 0) {
      // The curve's own rotation can be used only when a single curve supplies all three axes (7 =
      // 1 + 2 + 4). A second curve on the same binding finds the mask already set and turns the
      // flag off.
      bind.sampleRotationOk = !additive && bind.sampleMask[0] == 0 && curve.axisMask == 7 &&
                              curve.EvaluateRotation(local, bind.sampleRotation);
    }
    for (int i = 0; i < 3; ++i)
      if (curve.axisMask & (1 << i)) bind.sample[slot][i] = v[i];
    bind.sampleMask[slot] |= curve.axisMask;
  }
}

void Animator::ApplyPose() {
  // Starting over from the rest value each frame keeps additive layers from piling up over time.
  for (Binding& b : _bindings) {
    b.value = b.rest;
    b.rotationFromSample = false;
  }
  for (size_t li = 0; li < _layers.size(); ++li) {
    const LayerRuntime& l = _layers[li];
    float w = li == 0 ? 1.0f : l.weight;
    if (l.state < 0 || w <= 0.0f) continue;
    bool additive = _bound->layers[li].blendingMode == AnimatorLayerBlendingMode::Additive;
    _touched.clear();
    SampleClip(StateOf(static_cast<int32_t>(li), l.state).clip.get(), l.time, 0, additive, _touched);
    float f = 0.0f;
    if (l.next >= 0) {
      SampleClip(StateOf(static_cast<int32_t>(li), l.next).clip.get(), l.nextTime, 1, additive, _touched);
      f = std::clamp(l.fadeElapsed / l.fadeDuration, 0.0f, 1.0f);
    }
    // A higher layer that samples the same binding sets rotationFromSample back to false, so its
    // blended angles are written and not the first layer's rotation.
    for (int32_t bi : _touched) {
      Binding& b = _bindings[static_cast<size_t>(bi)];
      // The first layer's single full rotation curve, no cross-fade: its rotation is the value.
      b.rotationFromSample = li == 0 && l.next < 0 && b.sampleRotationOk && b.sampleMask[0] == 7 && b.sampleMask[1] == 0;
      b.sampleRotationOk = false;
      for (int i = 0; i < 3; ++i) {
        bool hasA = b.sampleMask[0] & (1 << i), hasB = b.sampleMask[1] & (1 << i);
        if (!hasA && !hasB) continue;
        float below = b.value[i];
        // A state whose clip leaves an axis alone contributes what lies below it.
        float neutral = additive ? 0.0f : below;
        float a = hasA ? b.sample[0][i] : neutral;
        float c = hasB ? b.sample[1][i] : neutral;
        // With 20 in the old state, 40 in the new one and f = 0.25 the layer's value is 25. Over a
        // value of 10 at weight 0.5, an override layer gives 10 + 15 * 0.5 = 17.5 and an additive
        // one 10 + 25 * 0.5 = 22.5.
        float layerValue = a + (c - a) * f;
        b.value[i] = additive ? below + layerValue * w : below + (layerValue - below) * w;
      }
      // The next layer relies on empty masks to recognise its own first sample.
      b.sampleMask[0] = b.sampleMask[1] = 0;
    }
  }
  // Goes through all bindings, not just the touched ones, so properties without a playing curve
  // return to rest.
  for (Binding& b : _bindings) Write(b);
}

// Puts one binding's result on its transform, as a whole rotation where one curve supplied it,
// otherwise as masked axis values.
void Animator::Write(Binding& b) {
  Transform* t = b.target.get();
  if (!t) return;
  const bool asRotation = b.property == ClipProperty::Rotation && b.rotationFromSample && b.mask == 7;
  Quaternion wanted;
  if (asRotation) wanted = b.sampleRotation;
  // Nothing to do when the value is the one last written and the transform still holds it.
  if (b.written) {
    const bool sameValue = b.lastAsRotation == asRotation && (asRotation ? wanted == b.lastRotation : b.value == b.lastValue);
    // The second check notices when other code has moved the transform since the last write; the
    // animated value is then written again.
    const bool held = b.property == ClipProperty::Rotation ? t->localRotation() == b.heldRotation
                      : b.property == ClipProperty::Position ? t->localPosition() == b.heldValue
                                                            : t->localScale() == b.heldValue;
    if (sameValue && held) return;
  }
  if (asRotation) {
    t->set_localRotation(wanted);
    b.lastRotation = wanted;
  } else {
    WriteClipProperty(*t, b.property, b.value, b.mask);
    b.lastValue = b.value;
  }
  b.written = true;
  b.lastAsRotation = asRotation;
  // Read back from the transform and not copied from the request, so a difference between the two
  // does not cause a new write every frame.
  if (b.property == ClipProperty::Rotation) b.heldRotation = t->localRotation();
  else b.heldValue = b.property == ClipProperty::Position ? t->localPosition() : t->localScale();
}

bool Animator::PoseSeen(const AnimationSystem& system) {
  if (_seenRadius == -2.0f) {
    // Measured once: the bounds of the renderers below, in the pose they have now.
    const Vector3 origin = transform()->position();
    // Stays at -1 when no renderer is found, and the animator then always counts as seen.
    _seenRadius = -1.0f;
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) {
      const Bounds b = r->bounds();
      // The distance to the box's centre plus its half diagonal encloses the whole box: a centre 1
      // away with extents (1, 2, 2) gives 1 + 3 = 4.
      _seenRadius = std::max(_seenRadius, Vector3(b.center - origin).magnitude() + b.extents.magnitude());
    }
  }
  if (_seenRadius < 0.0f) return true;
  return system.Seen(transform()->position(), _seenRadius + kSeenMargin, gameObject()->layer());
}

// Steps all layers before any pose is written, so callbacks of every layer run ahead of the
// sampling.
void Animator::Evaluate(float deltaTime, bool writePose) {
  if (!EnsureBound()) return;
  auto keep = _bound;  // the transitions being walked belong to it
  int32_t bindCount = _bindCount;
  for (int32_t layer = 0; layer < static_cast<int32_t>(_layers.size()); ++layer) {
    StepLayer(layer, deltaTime);
    if (Rebound(bindCount)) return;  // a behaviour rebound the animator: it starts afresh next frame
  }
  // Skipping this loses nothing: the pose is worked out from the rest values and state times
  // alone, so the next written frame is right however many were left out.
  if (writePose) ApplyPose();
}

}  // namespace engine
