#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

const std::string& Component::name() const { return _gameObject->name(); }
const std::string& Component::tag() const { return _gameObject->tag(); }
bool Component::CompareTag(std::string_view t) const { return _gameObject->CompareTag(t); }

void Component::set_enabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  if (_gameObject && Runtime::Exists()) Runtime::Get().UpdateComponentState(this);
}

// The base versions tell the runtime that the type has no such handler.
void Component::FixedUpdate() { _updateFlags &= static_cast<uint8_t>(~kHasFixedUpdate); }
void Component::Update() { _updateFlags &= static_cast<uint8_t>(~kHasUpdate); }
void Component::LateUpdate() { _updateFlags &= static_cast<uint8_t>(~kHasLateUpdate); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!_gameObject || !_gameObject->activeInHierarchy() || !alive() || _life->pendingDestroy) {
    Debug::LogError("Routine couldn't be started because the game object '" + (_gameObject ? _gameObject->name() : std::string("?")) +
                    "' is inactive!");
    return {};
  }
  return Runtime::Get().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (handle && Runtime::Exists()) Runtime::Get().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (Runtime::Exists()) Runtime::Get().routines().StopAllOwnedBy(this);
}

}  // namespace engine
