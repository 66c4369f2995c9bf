// ExtendedView<T>: a view whose own start logic (ExtendedStart) waits until the context's state
// model T reports IsInitialized. ExtendedView<> waits on IContextStateModel, which the game
// context binds to its GameStateModel.
//
// When first enabled it registers with its context (injection), then polls State every 30 ms of
// real time until it is initialised and calls ExtendedStart() exactly once. A view enabled after
// initialisation runs ExtendedStart() in its first enabled frame. If the object is deactivated
// while polling, polling resumes when it is enabled again; ExtendedStart still runs only once.
// Derived views that override OnEnable, Awake, Start or OnDestroy call the base versions.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Core.Views/IContextStateModel.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/inject/Inject.h"

#include <type_traits>

namespace ZarvoApp::Core {

template <class T = IContextStateModel>
class ExtendedView : public engine::inject::View {
  static_assert(std::is_base_of_v<IContextStateModel, T>, "ExtendedView waits on an IContextStateModel");

 public:
  ENGINE_CLASS_NAME("ZarvoApp.Core.ExtendedView")
  static constexpr float POLL_INTERVAL = 0.03f;  ///< seconds, real time

  engine::inject::Inject<T> State{this};

  /// Runs once, after State is initialised. Nothing by default.
  virtual void ExtendedStart() {}

  bool extendedStarted() const { return _extendedStarted; }

  void OnEnable() override {
    if (_extendedStarted || _waiting.running()) return;
    _waiting = StartRoutine(WaitForState());
  }

 private:
  engine::Routine WaitForState() {
    RegisterWithContext(true);
    if (!State) {
      // Under a root that destroyed itself (no launcher ran), the view goes with it: no error.
      if (!leaving()) engine::Debug::LogError(engine::LogPrefix(ExtendedView::kShortName, "OnEnable") + "no state model to wait for on " + gameObject()->name() + "!");
      co_return;
    }
    while (!State->IsInitialized()) co_await engine::WaitForSecondsRealtime{POLL_INTERVAL};
    _extendedStarted = true;
    ExtendedStart();
  }

  engine::RoutineHandle _waiting;
  bool _extendedStarted = false;
};

}  // namespace ZarvoApp::Core
