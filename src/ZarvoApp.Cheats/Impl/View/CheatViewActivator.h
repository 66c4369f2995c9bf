// Activators: what opens the cheat screen. The screen runs its activator's per-frame check while
// it is hidden. The default one raises OnActivate once three or more fingers have been on the
// screen for 1 s (then every frame until the screen shows and stops asking), or at once when the
// desktop key (F2) goes down. Main thread only.
#pragma once

#include "engine/core/Event.h"
#include "engine/input/Input.h"

namespace ZarvoApp::Cheats::Impl::View {

class CheatViewActivator {
 public:
  virtual ~CheatViewActivator() = default;
  engine::Event<> OnActivate;
  /// The per-frame check; `deltaTime` in seconds.
  virtual void Check(float deltaTime) = 0;
  void ActivateHandler() { OnActivate.Invoke(); }
};

class DefaultCheatViewActivator : public CheatViewActivator {
 public:
  static constexpr int32_t FINGERS = 3;
  static constexpr float HOLD_TIME = 1.0f;  ///< [Units: s]
  static constexpr engine::KeyCode DESKTOP_KEY = engine::KeyCode::F2;

  void Check(float deltaTime) override;

 private:
  bool _delayStarted = false;
  float _timer = 0.0f;  ///< [Units: s] left until the hold opens the screen
};

}  // namespace ZarvoApp::Cheats::Impl::View
