// AnimationSystem: the enabled animators and timeline players of the running Runtime. Made on
// the first one enabled, it hooks itself into that Runtime's FramePhase::Tweens pass (after
// Update and the routines, before LateUpdate, so LateUpdate sees the animated pose) and goes
// away with the Runtime. Each frame it evaluates the animators, then the players, so a timeline
// that animates an object has the last word over that object's animator. Components enabled
// during the pass are first evaluated in the next frame. Main thread only.
#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace engine {

class Animator;
class PlayableDirector;

class AnimationSystem {
 public:
  /// The system of the running Runtime, made on first use (asserts without a Runtime).
  static AnimationSystem& Get();
  /// The system if one exists for the running Runtime, else nullptr (never creates one).
  static AnimationSystem* Find();

  void Add(Animator* a);
  void Remove(Animator* a);
  void Add(PlayableDirector* d);
  void Remove(PlayableDirector* d);
  void Update();

 private:
  std::vector<Ref<Animator>> _animators;
  std::vector<Ref<PlayableDirector>> _directors;
  bool _updating = false;
};

}  // namespace engine
