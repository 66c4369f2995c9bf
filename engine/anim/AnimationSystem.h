// AnimationSystem: the enabled animators and timeline players of the running Runtime. Made on
// the first one enabled, it hooks itself into that Runtime's FramePhase::Tweens pass (after
// Update and the routines, before LateUpdate, so LateUpdate sees the animated pose) and goes
// away with the Runtime. Each frame it evaluates the animators, then the players, so a timeline
// that animates an object has the last word over that object's animator. Components enabled
// during the pass are first evaluated in the next frame. Which animators write their pose is
// PoseCulling's setting (PoseCulling.h). Main thread only.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Frustum.h"

#include <cstdint>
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
  /// Whether a sphere on `layer` lies in the view of a camera of this frame's pass (only while
  /// PoseCulling is Unseen; the pass gathers the views).
  bool Seen(const Vector3& center, float radius, int32_t layer) const;

 private:
  struct View {
    Frustum frustum;
    int32_t cullingMask = -1;
  };
  std::vector<View> _views;
  std::vector<class Camera*> _cameras;  ///< scratch, kept from frame to frame
  std::vector<Ref<Animator>> _animators;
  std::vector<Ref<PlayableDirector>> _directors;
  bool _updating = false;
};

}  // namespace engine
