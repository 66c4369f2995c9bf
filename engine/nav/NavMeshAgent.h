// NavMeshAgent: a character that walks the navigation mesh, moved by the Runtime's Detour crowd
// (NavWorld). Each frame the agent follows its path at `speed`, accelerating by `acceleration`,
// avoids other agents, writes its Transform position and turns towards its movement by at most
// `angularSpeed` degrees per second.
//
//   SetDestination   snaps the point to the mesh (within 4 m) and asks for a path; the same
//                    destination again (as states do every frame) changes nothing. False when
//                    the agent is disabled or no mesh point is that close (the old path stays);
//                    an enabled agent still waiting for a mesh keeps it for when it is placed.
//   pathPending      true from a new destination until the crowd has planned the path (at the
//                    next frame update; a long one may take a few); also while an enabled agent
//                    waits for a mesh.
//   remainingDistance  length of the straight path still ahead; infinity while no path is known
//                    (no destination, path pending, off the mesh).
//   stoppingDistance the agent stops once the path end is this close.
//   autoBraking      on: slows down into the end (and into the stopping distance); off: keeps
//                    full speed up to the end and stops there at once.
//   speed 0 or isStopped  halts the agent where it stands (the path is kept).
//   enabled false    the agent stops and leaves the crowd; its destination is kept, and when it
//                    is enabled again it is placed on the mesh at its Transform and goes on.
//   Warp             puts the agent at the mesh point nearest to a position and clears the path.
// Moving the Transform from outside (a spawner) is taken as a warp that keeps the destination.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <limits>

namespace engine {

class NavMeshAgent : public Component {
 public:
  // ---- editor-set ----
  float speed = 3.5f;
  float angularSpeed = 120.0f;  ///< degrees per second
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;  ///< height of the Transform above the mesh point
  bool updateRotation = true;
  // ---- run time ----
  bool isStopped = false;

  bool SetDestination(const Vector3& target);
  /// The destination snapped to the mesh; the agent's own position without one.
  Vector3 destination() const;
  void set_destination(const Vector3& target) { SetDestination(target); }
  float remainingDistance() const;
  bool pathPending() const;
  bool hasPath() const;
  Vector3 velocity() const { return _velocity; }
  bool isOnNavMesh() const { return _crowdIndex >= 0; }
  bool Warp(const Vector3& position);
  void ResetPath();

  void OnEnable() override;
  void OnDisable() override;

  ENGINE_CLASS_NAME("Engine.NavMeshAgent")

 private:
  friend class NavWorld;
  void ClearSteering();

  int32_t _crowdIndex = -1;
  bool _hasDestination = false;
  bool _requested = false;      ///< the crowd holds a move request for _target
  bool _arrived = false;        ///< stopped at the path end (the crowd target is released)
  bool _finalApproach = false;  ///< steering straight at the end by velocity (autoBraking off)
  Vector3 _destination;         ///< as asked
  Vector3 _target;              ///< snapped onto the mesh
  Vector3 _pathEnd;             ///< where the path ends (the target, or the closest reachable point)
  Vector3 _velocity;
  Vector3 _written;             ///< Transform position the world last wrote
  float _appliedSpeed = -1.0f;  ///< crowd parameters last sent
  float _appliedAcceleration = -1.0f, _appliedRadius = -1.0f, _appliedHeight = -1.0f;
  int64_t _placeTriedMesh = -1;  ///< mesh version and position of the last failed placement
  Vector3 _placeTriedAt;
  mutable int64_t _remainingSerial = -1;
  mutable float _remaining = std::numeric_limits<float>::infinity();
  mutable Vector3 _tailFrom, _tailTo;  ///< straight path beyond the crowd's corners, and its key
  mutable int32_t _tailPathCount = -1;
  mutable float _tail = 0.0f;
  float _jammed = 0.0f;    ///< seconds into the current headway check
  Vector3 _jamFrom;        ///< where the agent stood (Detour's frame) when that check began
  float _unjamming = 0.0f; ///< seconds left of walking without avoidance
  float _yielding = 0.0f;  ///< seconds left of making way for a neighbour that pushes through
  bool _jamDetected = false;
  bool _appliedAvoidance = true;
};

}  // namespace engine
