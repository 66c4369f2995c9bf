// NavMeshAgent: requests and answers; the frame step is NavWorld's.
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <cmath>

namespace engine {

namespace {
/// Destinations closer than this to the current one are the same destination.
constexpr float kSameDestination = 1e-3f;
}  // namespace

void NavMeshAgent::OnEnable() { NavWorld::Get().AddAgent(this); }

// Uses Find where OnEnable uses Get, so a world that no longer exists is simply skipped.
// _destination and _hasDestination are left alone, which lets the agent go on to the same place
// once it is enabled and placed again.
void NavMeshAgent::OnDisable() {
  if (NavWorld* world = NavWorld::Find()) world->RemoveAgent(this);
  _crowdIndex = -1;
  ClearSteering();
}

// Drops the progress towards a destination but not the destination itself; callers that want that
// gone clear _hasDestination themselves, as ResetPath and Warp do. The serial of -1 makes
// remainingDistance work its value out afresh.
void NavMeshAgent::ClearSteering() {
  _requested = false;
  _arrived = false;
  _finalApproach = false;
  _velocity = Vector3::zero();
  _remainingSerial = -1;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning(std::string(kShortName) + ".SetDestination: agent '" + name() + "' is not active");
    return false;
  }
  // Compares with the point as asked, not the snapped _target, so a target off the mesh still
  // counts as the same one. The stored point does not move on a match: with steps of 0.0006 m, the
  // first call is ignored and the second, 0.0012 m away, asks for a new path.
  if (_hasDestination && Vector3::Distance(target, _destination) <= kSameDestination) return true;
  NavWorld& world = NavWorld::Get();
  if (_crowdIndex < 0) {  // waiting for a mesh: asked for once it is placed
    _destination = target;
    _hasDestination = true;
    ClearSteering();
    return true;
  }
  // Snapping comes before any member changes, so a failure leaves the old destination and path in
  // force.
  auto snapped = NavWorld::Nearest(*world.mesh(), target, NavWorld::kDestinationExtents);
  if (!snapped) return false;
  _destination = target;
  _hasDestination = true;
  ClearSteering();
  _target = snapped->position;
  _pathEnd = _target;
  _requested = world.crowd()->requestMoveTarget(_crowdIndex, snapped->ref, &_target.x);
  return true;
}

Vector3 NavMeshAgent::destination() const {
  if (!_hasDestination) return transform()->position();
  // Until the crowd holds a request there is no snapped point to report, so the point as asked is
  // returned.
  return _crowdIndex >= 0 && _requested ? _target : _destination;
}

void NavMeshAgent::ResetPath() {
  _hasDestination = false;
  ClearSteering();
  if (NavWorld* world = NavWorld::Find(); world && _crowdIndex >= 0) world->crowd()->resetMoveTarget(_crowdIndex);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  NavWorld* world = NavWorld::Find();
  if (!isActiveAndEnabled() || !world || !world->crowd()) return false;
  // Placement comes first: when it fails, the agent keeps its destination and steering.
  if (!world->Place(*this, position)) return false;
  _hasDestination = false;
  ClearSteering();
  return true;
}

bool NavMeshAgent::pathPending() const {
  if (!_hasDestination || !isActiveAndEnabled()) return false;
  if (_crowdIndex < 0 || !_requested) return true;
  // These flags must be tested before the crowd's target state, which no longer describes the path
  // once the agent has stopped or is steered by velocity.
  if (_arrived || _finalApproach) return false;
  NavWorld* world = NavWorld::Find();
  const dtCrowdAgent* ag = world->crowd()->getAgent(_crowdIndex);
  return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
  if (!_hasDestination || _crowdIndex < 0 || !_requested) return false;
  if (_arrived || _finalApproach) return true;
  const dtCrowdAgent* ag = NavWorld::Find()->crowd()->getAgent(_crowdIndex);
  // The two waiting states count as a path here and as pending in pathPending, so both can be true
  // at once; remainingDistance therefore asks both.
  return ag->targetState == DT_CROWDAGENT_TARGET_VALID || ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::remainingDistance() const {
  constexpr float kUnknown = std::numeric_limits<float>::infinity();
  if (!hasPath() || pathPending()) return kUnknown;
  NavWorld* world = NavWorld::Find();
  const dtCrowdAgent* ag = world->crowd()->getAgent(_crowdIndex);
  Vector3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
  if (_arrived || _finalApproach) return Vector3::Distance(at, _pathEnd);
  // The value is kept per world serial, so repeated calls within one serial cost nothing more.
  if (_remainingSerial == world->serial()) return _remaining;
  _remainingSerial = world->serial();
  _remaining = NavWorld::CornerDistance(*ag);
  if (std::isfinite(_remaining)) return _remaining;
  // The end lies beyond the corners the crowd looks ahead to: add the straight path on from the
  // last corner, worked out again only when that corner or the path changes (rarely).
  const int last = ag->ncorners - 1;
  const Vector3 corner(ag->cornerVerts[last * 3], ag->cornerVerts[last * 3 + 1], ag->cornerVerts[last * 3 + 2]);
  const float* end = ag->corridor.getTarget();
  const Vector3 target(end[0], end[1], end[2]);
  // Corner, target and corridor length together form the key of the cached _tail.
  if (corner != _tailFrom || target != _tailTo || ag->corridor.getPathCount() != _tailPathCount) {
    const dtPolyRef* path = ag->corridor.getPath();
    const int n = ag->corridor.getPathCount();
    int from = 0;
    while (from < n && path[from] != ag->cornerPolys[last]) ++from;
    // The search starts at the last corner's polygon so the path does not run back over ground
    // already counted. With 8 polygons and a match at index 5, the last 3 are passed on; without a
    // match the whole corridor is.
    if (from == n) from = 0;
    auto corners = NavWorld::StraightPath(*world->crowd()->getNavMeshQuery(), corner, target, path + from, n - from);
    _tail = corners.empty() ? kUnknown : 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) _tail += Vector3::Distance(corners[i - 1], corners[i]);
    _tailFrom = corner;
    _tailTo = target;
    _tailPathCount = n;
  }
  // Adds up agent to first corner, corner to corner, then the tail: 3 m, 4 m and 10 m give 17 m.
  // An infinite tail makes the whole sum infinite.
  float d = Vector3::Distance(at, Vector3(ag->cornerVerts[0], ag->cornerVerts[1], ag->cornerVerts[2]));
  for (int i = 1; i <= last; ++i)
    d += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
  d += _tail;
  _remaining = d;
  return d;
}

}  // namespace engine
