// Registers the nav module's component types with the type registry.
#include "engine/nav/NavTypes.h"
#include "engine/data/TypeFields.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

// Ties the name of each listed setting to its member pointer, with one chained registration per
// component type, so the registry can reach these fields by string. The strings are literals, so
// renaming a member leaves the registered name as it was. Only settings are listed: run-time state
// such as a surface's baked mesh, or the agent's isStopped that NavWorld::Prepare reads, is not
// registered.
void RegisterNavTypes() {
  TypeRegistry::Component<NavMeshSurface>()
      .Field("agentRadius", &NavMeshSurface::agentRadius)
      .Field("agentHeight", &NavMeshSurface::agentHeight)
      .Field("agentSlope", &NavMeshSurface::agentSlope)
      .Field("agentClimb", &NavMeshSurface::agentClimb)
      .Field("voxelSize", &NavMeshSurface::voxelSize)
      .Field("minRegionArea", &NavMeshSurface::minRegionArea);
  TypeRegistry::Component<NavMeshModifier>()
      .Field("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild)
      .Field("notWalkable", &NavMeshModifier::notWalkable);
  TypeRegistry::Component<NavMeshAgent>()
      .Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("updateRotation", &NavMeshAgent::updateRotation);
}

}  // namespace engine
