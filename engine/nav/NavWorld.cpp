// The per-Runtime crowd: placement, requests, speed control and the frame step.
#include "engine/nav/NavWorld.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

using Owned = PerRuntime<NavWorld, RuntimeService::Navigation>;

// Lower bound on crowd slots: SetMesh and RemoveMesh ask for twice the agent count when that is
// more, so 100 agents get 200 slots and 10 get 128.
constexpr int kInitialCapacity = 128;
// The crowd is initialised for agents up to this size, so AgentParams must clamp to the same
// value; an agent of radius 3 moves as one of 2.
constexpr float kMaxAgentRadius = 2.0f;
/// The end of the path counts as reached this close (Detour itself settles within 0.01).
constexpr float kArriveDistance = 0.05f;
/// An arrived agent pushed farther than this beyond its stopping distance walks back.
constexpr float kRearriveSlack = 0.25f;
/// Transform moves smaller than this are our own writes read back.
constexpr float kMovedEpsilon = 1e-4f;

Vector3 FromDt(const float* v) { return {v[0], v[1], v[2]}; }

// Half extents of the search box in Place. They grow with the agent but stay at least 1: radius
// 0.5 and height 2 give {1, 2, 1}, a box 2 wide and 4 tall around the foot point.
Vector3 PlacementExtents(const NavMeshAgent& a) {
  float h = std::max(a.radius * 2.0f, 1.0f);
  return {h, std::max(a.height, 1.0f), h};
}

}  // namespace

// ---- queries shared with NavMesh ------------------------------------------------------------------

std::optional<NavWorld::NearestPoint> NavWorld::Nearest(const NavMeshData& mesh, const Vector3& p,
                                                        const Vector3& halfExtents) {
  dtQueryFilter filter;
  NearestPoint out;
  float pt[3];
  // Detour reports success with a zero ref when no polygon lies in the box, so the status alone
  // does not tell that a point was found.
  if (dtStatusFailed(mesh.query()->findNearestPoly(&p.x, &halfExtents.x, &filter, &out.ref, pt)) || !out.ref)
    return std::nullopt;
  out.position = FromDt(pt);
  return out;
}

std::vector<Vector3> NavWorld::StraightPath(const dtNavMeshQuery& query, const Vector3& start, const Vector3& end,
                                            const dtPolyRef* polys, int npolys) {
  // Room for both ends plus a corner per polygon, three floats each: 4 polygons give 6 points, 18
  // floats. The point limit passed to findStraightPath has to match this size.
  std::vector<float> pts(static_cast<size_t>(npolys + 2) * 3);
  int n = 0;
  if (dtStatusFailed(query.findStraightPath(&start.x, &end.x, polys, npolys, pts.data(), nullptr, nullptr, &n,
                                            npolys + 2)))
    return {};
  std::vector<Vector3> out;
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(FromDt(&pts[static_cast<size_t>(i) * 3]));
  return out;
}

float NavWorld::CornerDistance(const dtCrowdAgent& ag) {
  if (ag.ncorners == 0) return dtVdist(ag.npos, ag.corridor.getTarget());
  // The crowd keeps only the next few corners, so without the end flag on the last one the
  // remaining length is unknown. Infinity then fails each "close enough" test in Prepare.
  if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return std::numeric_limits<float>::infinity();
  float d = dtVdist(ag.npos, &ag.cornerVerts[0]);
  // Adds the legs between corners to the first one: from (0,0,0) through (3,0,0) to (3,0,4) gives
  // 3 + 4 = 7.
  for (int i = 1; i < ag.ncorners; ++i) d += dtVdist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
  return d;
}

// ---- lifetime -------------------------------------------------------------------------------------

NavWorld& NavWorld::Get() {
  return Owned::Get([](Runtime& rt, NavWorld& w) {
    rt.AddHook(FramePhase::Tweens, [&w] { w.Update(Time::deltaTime()); });
  });
}

NavWorld* NavWorld::Find() { return Owned::Find(); }

NavWorld::~NavWorld() { FreeCrowd(); }

// Leaves the agents' `_crowdIndex` values as they were; BuildCrowd resets them right after, before
// anything can use them on a new crowd.
void NavWorld::FreeCrowd() {
  dtFreeCrowd(_crowd);
  _crowd = nullptr;
  _capacity = 0;
}

// Indices and move requests belong to the crowd just freed, so they are reset even when there is
// no mesh to go on with. `_hasDestination` is left alone, which is how Prepare knows to request
// the path again on the new crowd.
void NavWorld::BuildCrowd(int capacity) {
  FreeCrowd();
  for (NavMeshAgent* a : _agents) {
    a->_crowdIndex = -1;
    a->_requested = false;
    a->_arrived = false;
    a->_finalApproach = false;
  }
  if (!_mesh) return;
  _crowd = dtAllocCrowd();
  if (!_crowd || !_crowd->init(capacity, kMaxAgentRadius, _mesh->navMesh())) {
    Debug::LogError(engine::LogPrefix(NavWorld::kShortName, "BuildCrowd") + "Detour could not make a crowd");
    FreeCrowd();
    return;
  }
  _capacity = capacity;
  SetUpAvoidance(*_crowd);
  for (NavMeshAgent* a : _agents) Place(*a, a->transform()->position() - Vector3(0.0f, a->baseOffset, 0.0f));
}

void NavWorld::SetMesh(std::shared_ptr<NavMeshData> mesh) {
  if (!mesh) return;
  // Erasing before appending keeps each mesh in the list once and the current one last. Setting A,
  // B, then A again leaves [B, A], so removing A falls back to B.
  std::erase(_meshes, mesh);
  _meshes.push_back(mesh);
  if (mesh == _mesh) return;
  _mesh = std::move(mesh);
  ++_meshVersion;
  BuildCrowd(std::max(kInitialCapacity, static_cast<int>(_agents.size()) * 2));
}

void NavWorld::RemoveMesh(const NavMeshData* mesh) {
  std::erase_if(_meshes, [mesh](const std::shared_ptr<NavMeshData>& m) { return m.get() == mesh; });
  // The null test matters when no mesh is current: a null argument would then equal `_mesh` and
  // cause a pointless rebuild. Removing a mesh that is not current only shortens the list.
  if (!mesh || _mesh.get() != mesh) return;
  _mesh = _meshes.empty() ? nullptr : _meshes.back();
  ++_meshVersion;
  BuildCrowd(std::max(kInitialCapacity, static_cast<int>(_agents.size()) * 2));
}

std::shared_ptr<NavMeshData> NavWorld::Recall(uint64_t bakeKey) const {
  for (const auto& m : _remembered)
    if (m->bakeKey() == bakeKey) return m;
  return nullptr;
}

void NavWorld::Remember(std::shared_ptr<NavMeshData> mesh) {
  if (!mesh) return;
  // A mesh with the same key is replaced and moves to the end, before the size check, so it never
  // pushes out another. With keys 1 2 3 4 held, remembering 5 leaves 2 3 4 5, while remembering 2
  // leaves 1 3 4 2.
  std::erase_if(_remembered, [&](const std::shared_ptr<NavMeshData>& m) { return m->bakeKey() == mesh->bakeKey(); });
  if (_remembered.size() >= kRemembered) _remembered.erase(_remembered.begin());
  _remembered.push_back(std::move(mesh));
}

// ---- agents ---------------------------------------------------------------------------------------

void NavWorld::AddAgent(NavMeshAgent* agent) {
  if (std::find(_agents.begin(), _agents.end(), agent) != _agents.end()) return;
  _agents.push_back(agent);
  // Without a crowd the agent just stays listed; BuildCrowd places it once a mesh is set.
  if (_crowd) Place(*agent, agent->transform()->position() - Vector3(0.0f, agent->baseOffset, 0.0f));
}

// The list holds plain pointers, so an agent has to be removed before it is destroyed. Removing
// one that is not listed does nothing.
void NavWorld::RemoveAgent(NavMeshAgent* agent) {
  auto it = std::find(_agents.begin(), _agents.end(), agent);
  if (it == _agents.end()) return;
  if (_crowd && agent->_crowdIndex >= 0) _crowd->removeAgent(agent->_crowdIndex);
  agent->_crowdIndex = -1;
  _agents.erase(it);
}

void NavWorld::SetUpAvoidance(dtCrowd& crowd) {
  // Medium quality, as Detour's crowd sample sets it up.
  dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
  // Changes four fields of a copy of profile 0 and leaves the rest as the crowd's init set them,
  // so this must run after init. AgentParams points every agent at this profile.
  params.velBias = 0.5f;
  params.adaptiveDivs = 5;
  params.adaptiveRings = 2;
  params.adaptiveDepth = 2;
  crowd.setObstacleAvoidanceParams(0, &params);
}

dtCrowdAgentParams NavWorld::AgentParams(float radius, float height, float acceleration, float maxSpeed, bool avoidance) {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(radius, 0.05f, kMaxAgentRadius);
  p.height = std::max(height, 0.1f);
  p.maxAcceleration = std::max(acceleration, 0.0f);
  p.maxSpeed = std::max(maxSpeed, 0.0f);
  // Ranges scale with the clamped radius: 0.5 looks for neighbours and walls within 6 and shortens
  // its path over up to 15.
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  if (avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

bool NavWorld::Place(NavMeshAgent& a, const Vector3& position) {
  if (!_crowd) return false;
  // The old slot is given up before the search, so a failed placement leaves the agent off the
  // crowd with index -1, not at its former spot.
  if (a._crowdIndex >= 0) {
    _crowd->removeAgent(a._crowdIndex);
    a._crowdIndex = -1;
  }
  auto nearest = Nearest(*_mesh, position, PlacementExtents(a));
  if (!nearest) {
    if (a._placeTriedMesh != _meshVersion || a._placeTriedAt != position)
      Debug::LogWarning(engine::LogPrefix(NavMeshAgent::kShortName, "Place") + "agent '" + a.name() + "' is not close enough to the navigation mesh");
    // Remembers the failed attempt, so the warning is logged once per mesh and position and
    // Prepare does not search again until one of them changes.
    a._placeTriedMesh = _meshVersion;
    a._placeTriedAt = position;
    return false;
  }
  dtCrowdAgentParams params = AgentParams(a.radius, a.height, a.acceleration, a.speed);
  int idx = _crowd->addAgent(&nearest->position.x, &params);
  if (idx < 0) {  // full: a crowd twice the size, everyone placed again
    BuildCrowd(_capacity * 2);
    return a._crowdIndex >= 0;
  }
  a._crowdIndex = idx;
  // The `_applied` values mirror what the crowd was last told; Prepare compares against them and
  // sends parameters only on a difference.
  a._appliedSpeed = a.speed;
  a._appliedAcceleration = a.acceleration;
  a._appliedRadius = a.radius;
  a._appliedHeight = a.height;
  a._appliedAvoidance = true;
  a._jammed = 0.0f;
  a._unjamming = 0.0f;
  a._yielding = 0.0f;
  a._jamDetected = false;
  a._requested = false;
  a._arrived = false;
  a._finalApproach = false;
  a._velocity = Vector3::zero();
  a._placeTriedMesh = -1;
  Vector3 written = nearest->position + Vector3(0.0f, a.baseOffset, 0.0f);
  a.transform()->set_position(written);
  // Read back from the transform instead of copied from `written`: Prepare takes any difference
  // from `_written` as a move by someone else, and rounding in the transform must not look like
  // one.
  a._written = a.transform()->position();
  return true;
}

// ---- the frame --------------------------------------------------------------------------------------

void NavWorld::Prepare(NavMeshAgent& a, float dt) {
  Vector3 at = a.transform()->position();
  if (a._crowdIndex < 0) {
    Vector3 foot = at - Vector3(0.0f, a.baseOffset, 0.0f);
    if (a._placeTriedMesh == _meshVersion && a._placeTriedAt == foot) return;
    if (!Place(a, foot)) return;
  } else if (Vector3::Distance(at, a._written) > kMovedEpsilon) {
    // Moved by someone else: take the new place, keep the destination.
    if (!Place(a, at - Vector3(0.0f, a.baseOffset, 0.0f))) return;
  }
  // Fetched only after placing, since Place can change the agent's index or rebuild the whole
  // crowd, which would leave an earlier pointer dangling.
  dtCrowdAgent* ag = _crowd->getEditableAgent(a._crowdIndex);

  if (a._hasDestination && !a._requested) {
    auto target = Nearest(*_mesh, a._destination, kDestinationExtents);
    if (!target) {
      // With no mesh within reach the destination is dropped for good; it is not tried again on
      // later frames.
      a._hasDestination = false;
    } else {
      a._target = target->position;
      // Provisional: once the corners reach the path end, the corridor's own target replaces it.
      // The two differ when the goal cannot be reached and the path stops short.
      a._pathEnd = a._target;
      _crowd->requestMoveTarget(a._crowdIndex, target->ref, &a._target.x);
      a._requested = true;
    }
  }

  float maxSpeed = a.speed;
  bool halt = a.isStopped || a.speed <= 0.0f;
  // The walk-back limit is wider than the arrival limit, so an arrived agent does not flicker
  // between the two states. With stopping distance 0 it arrives within 0.05 and sets off again
  // beyond 0.30.
  if (a._arrived) {
    // Pushed off the end by others: walk back.
    if (Vector3::Distance(FromDt(ag->npos), a._pathEnd) > std::max(a.stoppingDistance, kArriveDistance) + kRearriveSlack) {
      a._arrived = false;
      a._requested = false;
      auto target = Nearest(*_mesh, a._target, kDestinationExtents);
      if (target) {
        _crowd->requestMoveTarget(a._crowdIndex, target->ref, &a._target.x);
        a._requested = true;
      }
    } else {
      halt = true;
    }
  }
  // The path search may take several frames, and distances mean nothing until it is done. The
  // velocity state is the one the final approach below puts the agent in.
  if (!halt && a._requested && !a._arrived &&
      (ag->targetState == DT_CROWDAGENT_TARGET_VALID || ag->targetState == DT_CROWDAGENT_TARGET_VELOCITY)) {
    float d;
    if (a._finalApproach) {
      // Velocity steering does not refresh the corners, so the distance is taken straight to the
      // stored end.
      d = dtVdist(ag->npos, &a._pathEnd.x);
    } else {
      d = CornerDistance(*ag);
      if (std::isfinite(d)) a._pathEnd = FromDt(ag->corridor.getTarget());
    }
    // Without braking an agent could jump over the arrival radius in one frame. At speed 5 and dt
    // 0.02 it covers 0.1, so 0.08 from the end counts as reached although it is more than 0.05.
    float step = dtVlen(ag->vel) * dt;
    bool reached = d <= std::max(a.stoppingDistance, kArriveDistance) || (!a.autoBraking && d <= step);
    // Past this test `d` exceeds the stopping distance, so the root below is taken of a positive
    // number; an infinite `d` leaves the full speed. With acceleration 8 and stopping distance 0,
    // the cap is 4 at distance 1 and 2 at distance 0.25.
    if (reached) {
      a._arrived = true;
      a._finalApproach = false;
      _crowd->resetMoveTarget(a._crowdIndex);
      halt = true;
    } else if (a.autoBraking) {
      // Brake at the agent's acceleration so as to stop at the stopping distance (Detour also
      // eases the last two radii into the path end).
      maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * std::max(a.acceleration, 0.1f) * (d - a.stoppingDistance)));
    } else if (!a._finalApproach && ag->ncorners == 1 && d < a.radius * 2.0f + maxSpeed * dt * 2.0f) {
      // Detour slows every agent over the last two radii; full speed to the end means
      // steering by velocity on the straight last stretch.
      a._finalApproach = true;
    }
    if (a._finalApproach && !halt) {
      float dir[3];
      dtVsub(dir, &a._pathEnd.x, ag->npos);
      dir[1] = 0.0f;
      float len = dtVlen(dir);
      // Gives the direction the length of the wanted speed; right above or below the end the flat
      // length is near zero and must not be divided by.
      if (len > 1e-5f) dtVscale(dir, dir, maxSpeed / len);
      _crowd->requestMoveVelocity(a._crowdIndex, dir);
    }
  }
  // Clearing the velocities stops the agent at once instead of letting it slow down at its
  // acceleration. The path request stays, so an agent halted by `isStopped` walks on when that is
  // cleared.
  if (halt) {
    maxSpeed = 0.0f;
    dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
  }
  if (halt) {
    a._jammed = 0.0f;
    a._unjamming = 0.0f;
    a._jamDetected = false;
  }
  const bool avoidance = a._unjamming <= 0.0f;
  if (maxSpeed != a._appliedSpeed || a.acceleration != a._appliedAcceleration || a.radius != a._appliedRadius ||
      a.height != a._appliedHeight || avoidance != a._appliedAvoidance) {
    dtCrowdAgentParams params = AgentParams(a.radius, a.height, a.acceleration, maxSpeed, avoidance);
    _crowd->updateAgentParameters(a._crowdIndex, &params);
    a._appliedAvoidance = avoidance;
    a._appliedSpeed = maxSpeed;
    a._appliedAcceleration = a.acceleration;
    a._appliedRadius = a.radius;
    a._appliedHeight = a.height;
  }
}

void NavWorld::Apply(NavMeshAgent& a, float dt) {
  const dtCrowdAgent* ag = _crowd->getAgent(a._crowdIndex);
  if (!ag || !ag->active) return;
  a._velocity = FromDt(ag->vel);
  // Jams: wanting to walk (a path and a speed) and getting less than a fifth of that speed's
  // way from where it stood kJamSeconds ago (jostling on the spot counts as no headway).
  if (a._unjamming > 0.0f || a._yielding > 0.0f) {
    a._unjamming -= dt;
    a._yielding -= dt;
    a._jammed = 0.0f;
  } else if (a._appliedSpeed > 0.0f && ag->ncorners > 0) {
    // Marks where the observation window starts; `_jammed` is zero only on its first frame.
    if (a._jammed <= 0.0f) a._jamFrom = FromDt(ag->npos);
    a._jammed += dt;
    if (a._jammed >= kJamSeconds) {
      a._jammed = 0.0f;
      // At speed 3.5 an agent less than 0.7 from its starting point after the one second is
      // jammed. The straight distance is used, not the way walked.
      if (dtVdist2D(&a._jamFrom.x, ag->npos) < 0.2f * a._appliedSpeed * kJamSeconds) a._jamDetected = true;
    }
  } else {
    a._jammed = 0.0f;
  }
  Transform* t = a.transform();
  const Vector3 at = FromDt(ag->npos) + Vector3(0.0f, a.baseOffset, 0.0f);
  // An agent standing still leaves its transform (and everything below it) untouched.
  if (Vector3::Distance(at, a._written) > 1e-5f) {
    t->set_position(at);
    a._written = t->position();
  }
  Vector3 flat(a._velocity.x, 0.0f, a._velocity.z);
  // The speed threshold keeps a nearly still agent from turning after jitter and LookRotation from
  // getting a zero direction.
  if (a.updateRotation && a.angularSpeed > 0.0f && flat.magnitude() > 0.01f) {
    Quaternion facing = Quaternion::LookRotation(flat, Vector3::up());
    t->set_rotation(Quaternion::RotateTowards(t->rotation(), facing, a.angularSpeed * dt));
  }
}

void NavWorld::Update(float dt) {
  // Counted even on frames that return early, so answers cached against it expire without a crowd
  // or with time stopped.
  ++_serial;
  if (!_crowd || _agents.empty() || dt <= 0.0f) return;
  // Requests and speeds of all agents go in before the single step that moves them together.
  for (size_t i = 0; i < _agents.size(); ++i) Prepare(*_agents[i], dt);
  _crowd->update(dt, nullptr);
  bool jams = false;
  for (NavMeshAgent* a : _agents)
    if (a->_crowdIndex >= 0) {
      Apply(*a, dt);
      jams = jams || a->_jamDetected;
    }
  // Runs after the Apply loop, so the flags of all agents in a knot are in before one is chosen.
  if (jams) ResolveJams();
}

void NavWorld::ResolveJams() {
  // The first jammed agent of a knot pushes through; its neighbours keep avoiding and make way
  // meanwhile, instead of all of them walking straight into each other.
  _byCrowdIndex.assign(static_cast<size_t>(_crowd->getAgentCount()), nullptr);
  for (NavMeshAgent* a : _agents)
    if (a->_crowdIndex >= 0) _byCrowdIndex[static_cast<size_t>(a->_crowdIndex)] = a;
  for (NavMeshAgent* a : _agents) {
    if (!a->_jamDetected) continue;
    a->_jamDetected = false;
    // An agent already making way does not start pushing, even if it was found jammed itself.
    if (a->_yielding > 0.0f || a->_crowdIndex < 0) continue;
    a->_unjamming = kUnjamSeconds;
    const dtCrowdAgent* ag = _crowd->getAgent(a->_crowdIndex);
    for (int k = 0; ag && k < ag->nneis; ++k) {
      NavMeshAgent* n = _byCrowdIndex[static_cast<size_t>(ag->neis[k].idx)];
      if (!n || n->_unjamming > 0.0f) continue;
      n->_yielding = kUnjamSeconds;
      n->_jammed = 0.0f;
      // Clearing the neighbour's flag makes the outer loop skip it. With A and B face to face and
      // both flagged, A loses avoidance for a second while B yields and keeps it.
      n->_jamDetected = false;
    }
  }
}

}  // namespace engine
