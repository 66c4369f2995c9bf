// EngineApiProvider: IEngineApi over an EngineEventRelay component on the context's view object.
//
// Made at its first injection (a cross-context singleton of the app context); right after
// injection it adds the relay to the view object, which the app context keeps across scene
// loads, so the relay and its routines live for the whole run. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.EngineBridge/Api/IEngineApi.h"
#include "ZarvoApp.EngineBridge/Impl/EngineEventRelay.h"
#include "engine/core/GameObject.h"
#include "engine/inject/Inject.h"

namespace ZarvoApp::EngineBridge::Impl {

class EngineApiProvider : public Api::IEngineApi, public engine::inject::Injectable {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.EngineBridge.Impl.EngineApiProvider")

  /// The view object of the context that made the provider.
  engine::inject::Inject<engine::GameObject> ContextView{this, engine::inject::ContextKeys::CONTEXT_VIEW};

  EngineApiProvider() = default;
  ~EngineApiProvider() override;
  EngineApiProvider(const EngineApiProvider&) = delete;
  EngineApiProvider& operator=(const EngineApiProvider&) = delete;

  /// Adds the relay to the context view object.
  void PostConstruct() override { Attach(ContextView.get()); }
  /// Adds the relay to `view` and points it here (once).
  void Attach(engine::GameObject* view);
  EngineEventRelay* behaviour() const { return _behaviour.get(); }

  void AddOnAppFocusEvent(Api::BoolObserver observer) override { _onAppFocus.Add(std::move(observer)); }
  void RemoveOnAppFocusEvent(const Api::BoolObserver& observer) override { _onAppFocus.Remove(observer); }
  void AddOnAppPauseEvent(Api::BoolObserver observer) override { _onAppPause.Add(std::move(observer)); }
  void RemoveOnAppPauseEvent(const Api::BoolObserver& observer) override { _onAppPause.Remove(observer); }
  void AddOnAppQuitEvent(Api::VoidObserver observer) override { _onAppQuit.Add(std::move(observer)); }
  void RemoveOnAppQuitEvent(const Api::VoidObserver& observer) override { _onAppQuit.Remove(observer); }
  void AddOnUpdate(Api::VoidObserver observer) override { _onUpdate.Add(std::move(observer)); }
  void RemoveOnUpdate(const Api::VoidObserver& observer) override { _onUpdate.Remove(observer); }

  engine::RoutineHandle StartRoutine(engine::Routine routine) override;
  void StopRoutine(const engine::RoutineHandle& handle) override;

  // ---- from the relay ----
  void NotifyFocus(bool hasFocus) const { _onAppFocus.Notify(hasFocus); }
  void NotifyPause(bool paused) const { _onAppPause.Notify(paused); }
  void NotifyQuit() const { _onAppQuit.Notify(); }
  void NotifyUpdate() const { _onUpdate.Notify(); }

 private:
  engine::Ref<EngineEventRelay> _behaviour;
  Utils::ObserverList<bool> _onAppFocus;
  Utils::ObserverList<bool> _onAppPause;
  Utils::ObserverList<> _onAppQuit;
  Utils::ObserverList<> _onUpdate;
};

}  // namespace ZarvoApp::EngineBridge::Impl
