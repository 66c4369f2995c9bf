// IEngineApi: the engine's app notifications and timed routines for objects that are not scene
// components (services, models). Bound once in the app context; lives for the whole run, and the
// routines it starts survive scene loads. Observers are notified in the order added; an
// observer added twice is notified twice. Main thread only.
#pragma once

#include "ZarvoApp.Utils/ObserverList.h"
#include "engine/core/Routine.h"

namespace ZarvoApp::EngineBridge::Api {

using BoolObserver = Utils::Observer<bool>;
using VoidObserver = Utils::Observer<>;

class IEngineApi {
 public:
  virtual ~IEngineApi() = default;

  /// true when the app gains focus, false when it loses it.
  virtual void AddOnAppFocusEvent(BoolObserver observer) = 0;
  virtual void RemoveOnAppFocusEvent(const BoolObserver& observer) = 0;
  /// true when the app is paused, false when it resumes.
  virtual void AddOnAppPauseEvent(BoolObserver observer) = 0;
  virtual void RemoveOnAppPauseEvent(const BoolObserver& observer) = 0;
  virtual void AddOnAppQuitEvent(VoidObserver observer) = 0;
  virtual void RemoveOnAppQuitEvent(const VoidObserver& observer) = 0;
  /// Once per frame, in the engine's update pass.
  virtual void AddOnUpdate(VoidObserver observer) = 0;
  virtual void RemoveOnUpdate(const VoidObserver& observer) = 0;

  /// Runs the routine on the bridge's own component; it ends when it returns or is stopped.
  virtual engine::RoutineHandle StartRoutine(engine::Routine routine) = 0;
  virtual void StopRoutine(const engine::RoutineHandle& handle) = 0;
};

}  // namespace ZarvoApp::EngineBridge::Api
