// The playground: a catcher who chases its target, and runners who run from one random point of
// their area to the next. Main thread only.
#pragma once

#include "Snackora.Area/Api/WaypointArea.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

#include <cstdint>
#include <vector>

namespace Playground {

class Catcher : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Playground.Catcher")
  engine::Ref<engine::NavMeshAgent> _agent;
  engine::Ref<engine::Transform> _target;

  void Awake() override;
  void Update() override;
};

class RunnerKid : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Playground.RunnerKid")
  engine::Ref<engine::NavMeshAgent> _agent;
  engine::Ref<Crowd::WaypointArea> _area;
  int32_t _currentPoint = 0;
  std::vector<engine::Vector3> _destinations;

  void Awake() override;
  void Update() override;
};

}  // namespace Playground
