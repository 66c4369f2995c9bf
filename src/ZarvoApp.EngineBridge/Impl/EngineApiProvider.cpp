/*
 * Links the provider and its relay both ways: engine events come back from the relay into the
 * observer lists, while routines are started and stopped on the relay.
 */
#include "ZarvoApp.EngineBridge/Impl/EngineApiProvider.h"

#include "engine/core/Debug.h"

namespace ZarvoApp::EngineBridge::Impl {

EngineApiProvider::~EngineApiProvider() {
  // The relay can outlive the provider, so its raw back pointer is cleared here, unless it already
  // points to another provider.
  if (_behaviour && _behaviour->provider() == this) _behaviour->SetProvider(nullptr);
}

void EngineApiProvider::Attach(engine::GameObject* view) {
  if (!view) {
    engine::Debug::LogError(std::string(kShortName) + ".Attach: no context view object to put the relay on!");
    return;
  }
  // A repeated call keeps the first relay; a second one would deliver each event twice.
  if (_behaviour) return;
  _behaviour = view->AddComponent<EngineEventRelay>();
  _behaviour->SetProvider(this);
}

engine::RoutineHandle EngineApiProvider::StartRoutine(engine::Routine routine) {
  if (!_behaviour) {
    engine::Debug::LogError(std::string(kShortName) + ".StartRoutine: the relay component is gone!");
    return {};
  }
  return _behaviour->StartRoutine(std::move(routine));
}

void EngineApiProvider::StopRoutine(const engine::RoutineHandle& handle) {
  if (_behaviour) _behaviour->StopRoutine(handle);
}

}  // namespace ZarvoApp::EngineBridge::Impl
