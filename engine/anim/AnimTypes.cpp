// Registers the anim module's component types with the type registry.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorPreset.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/AnimTypes.h"
#include "engine/data/TypeFields.h"

namespace engine {

// Each Field call pairs a text name with a member pointer, so renaming a C++ member leaves the
// text name as it was, and a new member stays unknown to the registry until it gets a line here.
// Nested structs are listed ahead of the types that hold them.
void RegisterAnimTypes() {
  // The text names are lower case while the enumerators are Position, Rotation and Scale; the
  // numbers match those in the enum's declaration.
  TypeRegistry::Enum<ClipProperty>({{"position", 0}, {"rotation", 1}, {"scale", 2}});
  // The numbers skip values (1, 3, 4, 9), so they can't be worked out from a name's place in the
  // list; a new entry needs its number written out.
  TypeRegistry::Enum<AnimatorControllerParameterType>({{"Float", 1}, {"Int", 3}, {"Bool", 4}, {"Trigger", 9}});
  TypeRegistry::Enum<AnimatorConditionMode>(
      {{"If", 1}, {"IfNot", 2}, {"Greater", 3}, {"Less", 4}, {"Equals", 6}, {"NotEqual", 7}});
  TypeRegistry::Enum<AnimatorLayerBlendingMode>({{"Override", 0}, {"Additive", 1}});
  // UnscaledTime makes AnimationSystem::Update pass the unscaled frame time to the animator; any
  // other value gets the scaled one.
  TypeRegistry::Enum<AnimatorUpdateMode>({{"Normal", 0}, {"UnscaledTime", 2}});
  TypeRegistry::Enum<TimelineTrackType>({{"Activation", 0}, {"Animation", 1}, {"Signal", 2}});
  TypeRegistry::Enum<ActivationPostPlayback>({{"Active", 0}, {"Inactive", 1}, {"Revert", 2}, {"LeaveAsIs", 3}});
  TypeRegistry::Enum<DirectorWrapMode>({{"Hold", 0}, {"Loop", 1}, {"None", 2}});
  // Numbering starts at 1 here, unlike DirectorWrapMode just above, so 0 names no mode.
  TypeRegistry::Enum<DirectorUpdateMode>({{"GameTime", 1}, {"UnscaledGameTime", 2}, {"Manual", 3}});

  // ---- clips ----
  TypeRegistry::Struct<ClipKeyframe>().Field("time", &ClipKeyframe::time).Field("value", &ClipKeyframe::value);
  // axisMask is left out because it is derived: Prepare rebuilds it from axes after loading, so
  // "xz" becomes 1 | 4 = 5.
  TypeRegistry::Struct<ClipCurve>()
      .Field("path", &ClipCurve::path)
      .Field("property", &ClipCurve::property)
      .Field("axes", &ClipCurve::axes)
      .Field("keys", &ClipCurve::keys);
  // The clip's OnAfterLoad runs Prepare, which sorts the keys, so a curve's keys may be stored out
  // of time order.
  TypeRegistry::AssetType<AnimationClip>()
      .Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("curves", &AnimationClip::curves);

  // ---- controllers ----
  TypeRegistry::Struct<AnimatorControllerParameter>()
      .Field("name", &AnimatorControllerParameter::name)
      .Field("type", &AnimatorControllerParameter::type)
      .Field("defaultBool", &AnimatorControllerParameter::defaultBool)
      .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
      .Field("defaultInt", &AnimatorControllerParameter::defaultInt);
  // One shape serves all six modes, so threshold is registered for If and IfNot as well as for the
  // numeric comparisons.
  TypeRegistry::Struct<AnimatorCondition>()
      .Field("mode", &AnimatorCondition::mode)
      .Field("parameter", &AnimatorCondition::parameter)
      .Field("threshold", &AnimatorCondition::threshold);
  TypeRegistry::Struct<AnimatorStateTransition>()
      .Field("destination", &AnimatorStateTransition::destination)
      .Field("conditions", &AnimatorStateTransition::conditions)
      .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
      .Field("exitTime", &AnimatorStateTransition::exitTime)
      .Field("duration", &AnimatorStateTransition::duration)
      .Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf);
  TypeRegistry::Struct<AnimatorState>()
      .Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip)
      .Field("speed", &AnimatorState::speed)
      .Field("behaviours", &AnimatorState::behaviours)
      .Field("transitions", &AnimatorState::transitions);
  // anyStateTransitions belongs to the machine, while ordinary transitions are registered on the
  // single state.
  TypeRegistry::Struct<AnimatorStateMachine>()
      .Field("defaultState", &AnimatorStateMachine::defaultState)
      .Field("states", &AnimatorStateMachine::states)
      .Field("anyStateTransitions", &AnimatorStateMachine::anyStateTransitions);
  TypeRegistry::Struct<AnimatorControllerLayer>()
      .Field("name", &AnimatorControllerLayer::name)
      .Field("defaultWeight", &AnimatorControllerLayer::defaultWeight)
      .Field("blendingMode", &AnimatorControllerLayer::blendingMode)
      .Field("stateMachine", &AnimatorControllerLayer::stateMachine);
  // Only the controller is an asset type in this group; its parameters, layers, states and
  // transitions are registered as plain structs.
  TypeRegistry::AssetType<AnimatorController>()
      .Field("parameters", &AnimatorController::parameters)
      .Field("layers", &AnimatorController::layers);

  // ---- timelines ----
  TypeRegistry::Struct<TimelineClip>()
      .Field("start", &TimelineClip::start)
      .Field("duration", &TimelineClip::duration)
      .Field("clip", &TimelineClip::clip)
      .Field("clipIn", &TimelineClip::clipIn);
  TypeRegistry::Struct<TimelineSignal>().Field("time", &TimelineSignal::time).Field("name", &TimelineSignal::name);
  // The three track types share this one struct, so clips, signals and postPlayback are registered
  // whatever the track's type.
  TypeRegistry::Struct<TimelineTrack>()
      .Field("name", &TimelineTrack::name)
      .Field("type", &TimelineTrack::type)
      .Field("muted", &TimelineTrack::muted)
      .Field("clips", &TimelineTrack::clips)
      .Field("signals", &TimelineTrack::signals)
      .Field("postPlayback", &TimelineTrack::postPlayback);
  TypeRegistry::AssetType<TimelineAsset>()
      .Field("duration", &TimelineAsset::duration)
      .Field("tracks", &TimelineAsset::tracks);

  // ---- components ----
  TypeRegistry::Component<Animator>()
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode);
  TypeRegistry::Struct<AnimatorLayerWeight>()
      .Field("layer", &AnimatorLayerWeight::layer)
      .Field("weight", &AnimatorLayerWeight::weight);
  TypeRegistry::Component<AnimatorPreset>()
      .Field("show", &AnimatorPreset::show)
      .Field("bools", &AnimatorPreset::bools)
      .Field("layerWeights", &AnimatorPreset::layerWeights)
      .Field("startTime", &AnimatorPreset::startTime);
  TypeRegistry::Struct<PlayableBinding>()
      .Field("track", &PlayableBinding::track)
      .Field("object", &PlayableBinding::object);
  // The text name wrapMode maps to the member extrapolationMode, the one field in this function
  // whose two names differ; data must use wrapMode.
  TypeRegistry::Component<PlayableDirector>()
      .Field("playableAsset", &PlayableDirector::playableAsset)
      .Field("playOnAwake", &PlayableDirector::playOnAwake)
      .Field("wrapMode", &PlayableDirector::extrapolationMode)
      .Field("timeUpdateMode", &PlayableDirector::timeUpdateMode)
      .Field("initialTime", &PlayableDirector::initialTime)
      .Field("bindings", &PlayableDirector::bindings);
}

}  // namespace engine
