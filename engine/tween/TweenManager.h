// TweenManager: the tweens of the running Runtime. Created on the first tween of a Runtime; it
// hooks itself into that Runtime's frame (FramePhase::Tweens) and fixed step
// (FramePhase::FixedTweens) and goes away with it. Tweens created while it updates first move in
// the next update. Main thread only.
#pragma once

#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

class TweenManager {
 public:
  /// The manager of the running Runtime, made on first use (asserts without a Runtime).
  static TweenManager& Get();
  /// The manager if one exists for the running Runtime, else nullptr (never creates one).
  static TweenManager* Find();

  void Add(const TweenPtr& t);
  /// Root tweens (not nested in sequences) with that target.
  std::vector<TweenPtr> TweensOf(const void* target) const;
  int Kill(const void* target, bool complete);
  int KillAll(bool complete);
  int Complete(const void* target);
  int Pause(const void* target);
  int Play(const void* target);
  bool IsTweening(const void* target, bool alsoPaused) const;
  /// Live root tweens.
  int activeCount() const;

  void Update(UpdateType type);

  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

 private:
  void Compact();
  std::vector<TweenPtr> _tweens;
  int _updating = 0;
};

}  // namespace engine
