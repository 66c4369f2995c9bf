// ASecondaryContextRoot<T>: root component of any further context T. Like GameRoot: without a
// first context (the app was started in this scene) it switches to "AppLauncher" and destroys
// its own object; otherwise it builds T with the launch mode _startupFlags() when created.
#pragma once

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Inject.h"

namespace ZarvoApp::Core {

inline constexpr const char* LAUNCHER_SCENE = "AppLauncher";
inline constexpr const char* WRONG_START_SWITCHING = "App must start with AppLauncher scene! Switching scene...";

/// True (after logging and asking for the launcher scene) when no first context exists yet.
inline bool SwitchToLauncherIfNoFirstContext(engine::Component& root) {
  if (engine::inject::Context::firstContext()) return false;
  engine::Debug::Log(WRONG_START_SWITCHING);
  engine::SceneManager::LoadScene(LAUNCHER_SCENE);
  engine::Object::Destroy(root.gameObject());
  return true;
}

template <class T>
class ASecondaryContextRoot : public engine::inject::ContextView {
  static_assert(std::is_base_of_v<engine::inject::Context, T>);

 public:
  void Awake() override {
    if (SwitchToLauncherIfNoFirstContext(*this)) return;
    context = engine::inject::Context::Create<T>(this, _startupFlags());
  }

 protected:
  /// The launch mode of the context; automatic unless set on the scene object or overridden.
  virtual engine::inject::ContextStartupFlags _startupFlags() const { return startupFlags; }

 public:
  engine::inject::ContextStartupFlags startupFlags = engine::inject::ContextStartupFlags::AUTOMATIC;
};

}  // namespace ZarvoApp::Core
