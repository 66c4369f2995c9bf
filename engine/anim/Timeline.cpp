/*
 * Moves a playhead along an authored timeline and makes the bound scene objects match it. Starting
 * playback records the active states to put back later; each tick then advances the time, applies
 * the tracks for that moment and raises the signals passed on the way. Tracks come before signals,
 * so listeners see the scene at the new time, except for the tail of a loop. Listeners may stop or
 * restart playback in mid-call, so starts and stops bump a generation counter that the signal loop
 * checks before going on.
 */
#include "engine/anim/Timeline.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

double TimelineAsset::Duration() const {
  if (duration >= 0.0) return duration;
  double end = 0.0;
  for (const auto& t : tracks) {
    for (const auto& c : t.clips) end = std::max(end, c.start + c.duration);
    for (const auto& s : t.signals) end = std::max(end, s.time);
  }
  return end;
}

// ---- bindings -------------------------------------------------------------------------------------

void PlayableDirector::SetGenericBinding(const std::string& track, GameObject* object) {
  for (auto& b : bindings)
    if (b.track == track) {
      b.object = object;
      return;
    }
  bindings.push_back({track, object});
}

GameObject* PlayableDirector::GetGenericBinding(const std::string& track) const {
  for (const auto& b : bindings)
    if (b.track == track) return b.object.get();
  return nullptr;
}

// ---- playback -------------------------------------------------------------------------------------

void PlayableDirector::Play() {
  if (!playableAsset) {
    Debug::LogWarning(std::string(kShortName) + ".Play: '" + name() + "' has no timeline");
    return;
  }
  if (_state == PlayState::Playing) return;
  // Play after a pause skips this block, so the time and the recorded active states survive,
  // though `played` is raised again.
  if (!_running) {
    _running = true;
    ++_generation;
    _time = initialTime;
    _fromStart = true;
    // Active states are recorded before ApplyTracks below changes them, or Revert would restore
    // the timeline's own state.
    _revert.clear();
    for (const auto& t : playableAsset->tracks)
      if (t.type == TimelineTrackType::Activation)
        if (GameObject* go = GetGenericBinding(t.name)) _revert.emplace_back(go, go->activeSelf());
  }
  _state = PlayState::Playing;
  ApplyTracks(_time);
  played.Invoke(this);
}

void PlayableDirector::Pause() {
  if (_state != PlayState::Playing) return;
  _state = PlayState::Paused;
  paused.Invoke(this);
}

void PlayableDirector::Resume() {
  if (_running && _state == PlayState::Paused) _state = PlayState::Playing;
}

void PlayableDirector::Stop() {
  _state = PlayState::Paused;
  if (!_running) return;
  // Cleared before any listener can run, so a nested Stop returns above instead of raising
  // `stopped` a second time.
  _running = false;
  ++_generation;
  ApplyPostPlayback();
  // Moved without applying the tracks, so the post-playback states just set stay in place.
  _time = initialTime;
  stopped.Invoke(this);
}

void PlayableDirector::set_time(double t) {
  _time = std::max(t, 0.0);
  // After a jump the next tick takes its start time as already passed: a signal exactly there is
  // not raised.
  _fromStart = false;
  if (_running) ApplyTracks(_time);
}

void PlayableDirector::Evaluate() { ApplyTracks(_time); }

void PlayableDirector::ApplyPostPlayback() {
  if (!playableAsset) return;
  for (const auto& t : playableAsset->tracks) {
    if (t.type != TimelineTrackType::Activation || t.muted) continue;
    GameObject* go = GetGenericBinding(t.name);
    if (!go) continue;
    switch (t.postPlayback) {
      case ActivationPostPlayback::Active: go->SetActive(true); break;
      case ActivationPostPlayback::Inactive: go->SetActive(false); break;
      case ActivationPostPlayback::Revert:
        for (auto& [obj, was] : _revert)
          if (obj.get() == go) go->SetActive(was);
        break;
      case ActivationPostPlayback::LeaveAsIs: break;
    }
  }
}

void PlayableDirector::ApplyTracks(double t) {
  if (!playableAsset) return;
  auto asset = playableAsset;  // a listener of an activation may swap the timeline
  for (const auto& track : asset->tracks) {
    if (track.muted || track.type == TimelineTrackType::Signal) continue;
    GameObject* go = GetGenericBinding(track.name);
    if (!go) continue;
    if (track.type == TimelineTrackType::Activation) {
      bool inside = false;
      // The end is exclusive: with clips [0, 2) and [2, 4), t = 2 belongs to the second and the
      // object stays active.
      for (const auto& c : track.clips) inside = inside || (t >= c.start && t < c.start + c.duration);
      if (go->activeSelf() != inside) go->SetActive(inside);
      continue;
    }
    // Animation: the first clip holding the time; its end frame is held up to the clip's end.
    for (const auto& c : track.clips)
      if (c.clip && t >= c.start && t <= c.start + c.duration) {
        ApplyClip(*c.clip, t - c.start + c.clipIn, go->transform());
        break;
      }
  }
}

bool PlayableDirector::RaiseSignals(double from, double to, bool includeFrom) {
  if (!playableAsset) return true;
  auto asset = playableAsset;
  int32_t generation = _generation;
  for (const auto& track : asset->tracks) {
    if (track.muted || track.type != TimelineTrackType::Signal) continue;
    for (const auto& s : track.signals) {
      bool after = includeFrom ? s.time >= from : s.time > from;
      if (!after || s.time > to) continue;
      signalRaised.Invoke(this, s.name);
      // A listener that stops and plays again leaves the state Playing; only the generation shows
      // that this pass is stale.
      if (_generation != generation || _state != PlayState::Playing) return false;
    }
  }
  return true;
}

void PlayableDirector::Tick() {
  if (_state != PlayState::Playing || !playableAsset || timeUpdateMode == DirectorUpdateMode::Manual) return;
  double dt = timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  double from = _time, to = _time + dt, end = duration();
  bool includeFrom = _fromStart;
  _fromStart = false;
  if (to < end) {
    _time = to;
    ApplyTracks(_time);
    RaiseSignals(from, to, includeFrom);
    return;
  }
  switch (extrapolationMode) {
    case DirectorWrapMode::None:
      _time = end;
      ApplyTracks(end);
      // A false result means a listener paused, stopped or restarted playback, and stopping here
      // would override that.
      if (RaiseSignals(from, end, includeFrom)) Stop();
      return;
    case DirectorWrapMode::Hold:
      _time = end;
      ApplyTracks(end);
      // Later frames come here with `from` equal to `end`, so the range (end, end] is empty and
      // the last signals are not repeated.
      RaiseSignals(from, end, includeFrom);
      return;
    case DirectorWrapMode::Loop: {
      if (end <= 0.0) {
        _time = 0.0;
        ApplyTracks(0.0);
        return;
      }
      if (!RaiseSignals(from, end, includeFrom)) return;
      // With a 4 s loop, advancing from 3.9 by 0.3 raises (3.9, 4], wraps 4.2 to 0.2, then raises
      // [0, 0.2].
      double wrapped = std::fmod(to, end);
      _time = wrapped;
      ApplyTracks(wrapped);
      // Signals at the very start come again with every loop.
      RaiseSignals(0.0, wrapped, true);
      return;
    }
  }
}

// ---- lifecycle ------------------------------------------------------------------------------------

void PlayableDirector::OnEnable() {
  if (!_registered) AnimationSystem::Get().Add(this);
  _registered = true;
  // Only the first enable may start playback; a later one just registers again, and a director
  // left playing goes on from its old time.
  if (!_awoken) {
    _awoken = true;
    if (playOnAwake && playableAsset) Play();
  }
}

void PlayableDirector::OnDisable() {
  if (AnimationSystem* system = _registered ? AnimationSystem::Find() : nullptr) system->Remove(this);
  _registered = false;
}

}  // namespace engine
