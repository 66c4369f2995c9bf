// EngineEventRelay: the scene component that hears the engine's calls for EngineApiProvider and
// runs its routines. Added by the provider to its context's view object (kept across scene
// loads). Forwards nothing while it has no provider.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

namespace ZarvoApp::EngineBridge::Impl {

class EngineApiProvider;

class EngineEventRelay : public engine::Component {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.EngineBridge.Impl.EngineEventRelay")

  /// The provider clears this again when it goes away first.
  void SetProvider(EngineApiProvider* provider) { _provider = provider; }
  EngineApiProvider* provider() const { return _provider; }

  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  EngineApiProvider* _provider = nullptr;
};

}  // namespace ZarvoApp::EngineBridge::Impl
