// Sequence: a tween that plays other tweens and callbacks on one timeline. Append puts a tween
// after everything so far, Join starts it with the last appended one, Insert at a time;
// AppendInterval adds a gap, AppendCallback / InsertCallback a call. A tween added to a sequence
// is driven only by it (its own delay, ease and loops still apply inside); a nested tween's start
// values are read when the sequence first reaches it. Sequences default to linear easing.
// Build a sequence before it first moves. Kill(target) finds a sequence by its own target only:
// give it one (SetTarget) to stop it with the tweens of that object. Main thread only.
#pragma once

#include "engine/tween/Tween.h"

#include <vector>

namespace engine {

class Sequence : public Tween {
 public:
  Sequence();

  Sequence& Append(const TweenPtr& t);
  Sequence& Join(const TweenPtr& t);
  Sequence& Insert(float atTime, const TweenPtr& t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Callback fn);
  Sequence& InsertCallback(float atTime, Callback fn);

 protected:
  void Apply(float e, int loop) override;

 private:
  friend class Tween;
  struct Item {
    double start;
    TweenPtr tween;   ///< or a callback
    Callback callback;
  };
  void Add(double start, const TweenPtr& t);
  void KillChildren();

  std::vector<Item> _items;
  double _lastStart = 0.0;
  double _prevTime = -1.0;  ///< timeline time of the last apply (-1: before the start)
  int _prevLoop = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
