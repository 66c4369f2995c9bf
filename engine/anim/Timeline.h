// The timeline player. A TimelineAsset is an authored sequence of tracks, each bound by its
// name to a scene object of the playing PlayableDirector:
//   Activation  the bound object is active while the time lies in one of the track's clips
//               ([start, start + duration)) and inactive otherwise; when playback stops the
//               object is set by `postPlayback` (LeaveAsIs, Active, Inactive, or Revert to how
//               it was when playback started);
//   Animation   while the time lies in one of its clips, that clip's AnimationClip is sampled
//               onto the bound object's transforms (after the animators, so it overrides them);
//   Signal      each signal raises the director's `signalRaised` once when playback passes its
//               time (again in each loop); jumps by setting `time` raise nothing.
// A director plays on the game's scaled time, on unscaled time, or only when told (Manual).
// At the end it stops (None: time back to `initialTime`, `stopped` raised), holds the last
// frame (Hold: still playing) or starts over (Loop). Players are advanced by the animation
// system (AnimationSystem.h) while enabled on an active object. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/Asset.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TimelineTrackType { Activation = 0, Animation = 1, Signal = 2 };
enum class ActivationPostPlayback { Active = 0, Inactive = 1, Revert = 2, LeaveAsIs = 3 };

struct TimelineClip {
  ENGINE_CLASS_NAME("Engine.TimelineClip")
  double start = 0.0;
  double duration = 0.0;
  std::shared_ptr<AnimationClip> clip;  ///< animation tracks
  double clipIn = 0.0;                  ///< seconds into the AnimationClip at the clip's start
};

struct TimelineSignal {
  ENGINE_CLASS_NAME("Engine.TimelineSignal")
  double time = 0.0;
  std::string name;
};

struct TimelineTrack {
  ENGINE_CLASS_NAME("Engine.TimelineTrack")
  std::string name;
  TimelineTrackType type = TimelineTrackType::Activation;
  bool muted = false;
  std::vector<TimelineClip> clips;
  std::vector<TimelineSignal> signals;
  ActivationPostPlayback postPlayback = ActivationPostPlayback::LeaveAsIs;
};

class TimelineAsset : public Asset {
 public:
  double duration = -1.0;  ///< seconds; below 0: the end of the last clip or signal
  std::vector<TimelineTrack> tracks;

  double Duration() const;
  ENGINE_CLASS_NAME("Engine.TimelineAsset")
};

enum class PlayState { Paused = 0, Playing = 1 };
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
enum class DirectorUpdateMode { GameTime = 1, UnscaledGameTime = 2, Manual = 3 };

struct PlayableBinding {
  ENGINE_CLASS_NAME("Engine.PlayableBinding")
  std::string track;
  Ref<GameObject> object;
};

class PlayableDirector : public Component {
 public:
  std::shared_ptr<TimelineAsset> playableAsset;
  bool playOnAwake = true;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  double initialTime = 0.0;
  std::vector<PlayableBinding> bindings;

  Event<PlayableDirector*> played;
  Event<PlayableDirector*> paused;
  Event<PlayableDirector*> stopped;
  Event<PlayableDirector*, const std::string&> signalRaised;

  double time() const { return _time; }
  /// Moves the playhead; the tracks follow at once while playing or paused, no signal is raised.
  void set_time(double t);
  double duration() const { return playableAsset ? playableAsset->Duration() : 0.0; }
  PlayState state() const { return _state; }

  /// Starts from `initialTime` (or goes on from a pause); raises `played`. Warns without a timeline.
  void Play();
  void Pause();
  /// Goes on after Pause.
  void Resume();
  /// Ends playback: post-playback states of the activation tracks, time back to `initialTime`,
  /// `stopped` raised. Nothing happens when it was not playing or paused.
  void Stop();
  /// Applies the tracks at the current time (also when stopped, or in Manual mode).
  void Evaluate();

  void SetGenericBinding(const std::string& track, GameObject* object);
  GameObject* GetGenericBinding(const std::string& track) const;

  /// One frame of playback (the animation system calls it).
  void Tick();

  void OnEnable() override;
  void OnDisable() override;
  ENGINE_CLASS_NAME("Engine.PlayableDirector")

 private:
  void ApplyTracks(double t);
  /// Raises the signals in (from, to], or [from, to] with `includeFrom`; false when a listener
  /// stopped or restarted playback.
  bool RaiseSignals(double from, double to, bool includeFrom);
  void ApplyPostPlayback();

  PlayState _state = PlayState::Paused;
  double _time = 0.0;
  bool _running = false;     ///< played and not stopped since (playing or paused)
  bool _fromStart = false;   ///< the next frame raises signals at its start time too
  int32_t _generation = 0;   ///< counts starts and stops, so signal listeners can be noticed
  bool _registered = false;
  bool _awoken = false;
  std::vector<std::pair<Ref<GameObject>, bool>> _revert;
};

}  // namespace engine
