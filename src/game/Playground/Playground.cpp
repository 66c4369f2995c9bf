/*
 * Steers navigation agents by giving them a destination again on each update: a moving target, or
 * the current one of five random points drawn in Awake.
 */
#include "game/Playground/Playground.h"

#include "engine/core/GameObject.h"
#include "engine/core/Debug.h"

#include <string>

namespace Playground {

void Catcher::Awake() {
  if (!_agent) _agent = GetComponent<engine::NavMeshAgent>();
  // Without auto braking the agent does not slow down as it nears its destination.
  if (_agent) _agent->autoBraking = false;
}

void Catcher::Update() {
  if (_agent && _target) _agent->SetDestination(_target->position());
}

void RunnerKid::Awake() {
  if (!_agent) _agent = GetComponent<engine::NavMeshAgent>();
  _destinations.clear();
  if (_area)
    for (int i = 0; i < 5; ++i) _destinations.push_back(_area->GetRandomPoint());
  else
    engine::Debug::LogWarning(std::string(kFullName) + ".Awake: '" + name() + "' has no area to run in");
  if (_agent) _agent->autoBraking = false;
}

void RunnerKid::Update() {
  if (!_agent || _destinations.empty()) return;
  _agent->SetDestination(_destinations[static_cast<size_t>(_currentPoint)]);
  // While a path is pending the remaining distance may not yet be that of the new point, so it
  // must not count as an arrival. After index 4 comes (4 + 1) % 5 = 0, the first point again.
  if (_agent->remainingDistance() < 0.5f && !_agent->pathPending())
    _currentPoint = (_currentPoint + 1) % static_cast<int32_t>(_destinations.size());
}

}  // namespace Playground
