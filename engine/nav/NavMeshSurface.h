// NavMeshSurface: bakes the navigation mesh from the meshes under its object and makes it the
// Runtime's current mesh while it is enabled.
//
// What is baked: every MeshRenderer (with a MeshFilter mesh) on this object and below, on active
// objects. Every triangle blocks; the upward faces no steeper than `agentSlope` are walkable,
// then Recast keeps what an agent of `agentRadius` x `agentHeight` fits on and reaches by steps
// of at most `agentClimb`. A NavMeshModifier on an object (it covers the object and its children)
// leaves it out (`ignoreFromBuild`) or makes it an obstacle only (`notWalkable`: tables and
// counters then get no walkable island on top). The bake runs when the surface is first enabled
// (after every object of a loaded scene exists) and again on BuildNavMesh(); either takes a
// mesh baked before from the same geometry and settings when there is one (NavMeshStore).
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

#include <memory>

namespace engine {

class NavMeshSurface : public Component {
 public:
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentSlope = 45.0f;
  float agentClimb = 0.4f;
  float voxelSize = 0.0f;  ///< 0: agentRadius / 3
  float minRegionArea = 2.0f;

  /// Bakes now; the new mesh replaces the current one when the surface is enabled. False when
  /// nothing walkable came out (the previous mesh stays).
  bool BuildNavMesh();
  /// The triangles BuildNavMesh bakes (world space).
  NavMeshGeometry CollectGeometry() const;
  const std::shared_ptr<NavMeshData>& navMeshData() const { return _data; }

  void OnEnable() override;
  void OnDisable() override;

  ENGINE_CLASS_NAME("Engine.NavMeshSurface")

 private:
  std::shared_ptr<NavMeshData> _data;
  bool _live = false;  ///< enabled: its mesh is the world's
};

/// Changes how the objects below it are baked (see NavMeshSurface).
class NavMeshModifier : public Component {
 public:
  bool ignoreFromBuild = false;
  bool notWalkable = false;

  ENGINE_CLASS_NAME("Engine.NavMeshModifier")
};

}  // namespace engine
