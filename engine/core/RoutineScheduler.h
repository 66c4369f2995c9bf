// RoutineScheduler: keeps the started routines and resumes them when their wait is over.
// Owned by the Runtime. Routines resume in start order; a routine started during a pass is first
// checked in the next frame.
#pragma once

#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class Component;

class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAllOwnedBy(Component* owner);
  /// Frame pass (after Update).
  void ResumeFrame();
  /// After each fixed step.
  void ResumeFixed();
  size_t runningCount() const;
  void Clear();

 private:
  bool Ready(Routine::promise_type& p, bool fixedPass) const;
  void Finish(RoutineState& s);
  void Resume(RoutineState& s);
  void Compact();

  std::vector<std::shared_ptr<RoutineState>> _routines;
  bool _dirty = false;
};

}  // namespace engine
