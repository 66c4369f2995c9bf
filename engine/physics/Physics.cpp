/*
 * Answers ray, swept-sphere and sphere-overlap queries against the Bullet world. A query first
 * syncs the PhysicsWorld, so that changed transforms and collider values count. A cast then
 * gathers the colliders it starts inside of into a Filter, and a collector callback passes what
 * Bullet reports through that Filter. The surviving fractions of the cast length are finally
 * turned into distances. The order matters: the start overlaps are only right after the sync, and
 * the collectors need them before the cast runs.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace engine {

namespace {

// Bullet casts need an end point: an endless cast reaches this far.
constexpr float kFarthest = 10000.0f;
// Colliders that a cast starts inside of (a ray: within this radius of its origin) are not hit.
constexpr float kRayStartRadius = 1e-4f;

// One accepted hit, with fraction running from 0 at the start of the cast to 1 at its end. Rays
// leave point empty here; CastRay works it out from the distance.
struct CastHit {
  Collider* collider;
  float fraction;
  Vector3 point, normal;
};

/// The colliders that a cast from `origin` with that radius already overlaps, sorted (a
/// cast runs per car and physics step: a small sorted list, mostly empty, instead of a tree).
std::vector<const Collider*> StartOverlaps(PhysicsWorld& w, const Vector3& origin, float radius) {
  btSphereShape sphere(radius);
  auto touching = w.Touching(sphere, btTransform(btQuaternion::getIdentity(), Bt(origin)));
  std::vector<const Collider*> out(touching.begin(), touching.end());
  // Filter::Accepts runs a binary search on this list, so both must use the same order. std::less
  // gives a total order even for pointers to unrelated objects, which a plain < does not promise.
  std::sort(out.begin(), out.end(), std::less<>());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

struct Filter {
  PhysicsWorld& world;
  int32_t layerMask;
  QueryTriggerInteraction triggers;
  std::vector<const Collider*> skip;  ///< sorted
  bool Accepts(const Collider* c) const {
    return c && world.Accepts(c, layerMask, triggers) && !std::binary_search(skip.begin(), skip.end(), c, std::less<>());
  }
};

/// The collider a cast result names when the filter lets it through (else nullptr), and the
/// hit's normal in world space.
Collider* Accept(const Filter& filter, const btCollisionObject* obj, const btCollisionWorld::LocalShapeInfo* info,
                 const btVector3& normal, bool normalInWorldSpace, Vector3& worldNormal) {
  // Bullet hands over shape info only for some shapes, so it may be null, and -1 then stands for
  // no index. For a compound shape the index is that of the child hit.
  Collider* c = PhysicsWorld::ColliderOf(obj, info ? info->m_triangleIndex : -1);
  if (!filter.Accepts(c)) return nullptr;
  // A local normal needs only the object's rotation, since a direction is not affected by
  // position.
  worldNormal = FromBt((normalInWorldSpace ? normal : obj->getWorldTransform().getBasis() * normal).normalized());
  return c;
}

// The value returned from addSingleResult tells Bullet how far along the ray it still has to look.
// In closest mode a hit at 0.4 cuts off a later one at 0.6; otherwise the limit stays at 1 and
// farther hits keep coming in.
struct RayCollector : btCollisionWorld::RayResultCallback {
  const Filter& filter;
  bool closestOnly;
  std::vector<CastHit> hits;
  RayCollector(const Filter& f, bool closest) : filter(f), closestOnly(closest) {
    // Selects Bullet's GJK convex cast for convex shapes instead of its default sub-simplex one.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  // Skips Bullet's own collision group test, leaving layers and triggers to the Filter.
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Vector3 n;
    Collider* c = Accept(filter, r.m_collisionObject, r.m_localShapeInfo, r.m_hitNormalLocal, normalInWorldSpace, n);
    // A refused collider must not shorten the ray, or it would hide an acceptable one behind it.
    if (!c) return m_closestHitFraction;
    hits.push_back({c, r.m_hitFraction, {}, n});
    m_collisionObject = r.m_collisionObject;
    if (closestOnly) m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }
};

// Keeps only the search for the nearest hit going: each accepted hit shortens the sweep, as
// SphereCast wants a single result.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  const Filter& filter;
  std::vector<CastHit> hits;
  explicit SweepCollector(const Filter& f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Vector3 n;
    Collider* c = Accept(filter, r.m_hitCollisionObject, r.m_localShapeInfo, r.m_hitNormalLocal, normalInWorldSpace, n);
    if (!c) return m_closestHitFraction;
    // Despite its name, Bullet gives m_hitPointLocal in world space for a convex sweep, so it
    // needs no transform.
    hits.push_back({c, r.m_hitFraction, FromBt(r.m_hitPointLocal), n});
    m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }
};

// Infinity and 25000 both give 10000, while 50 stays 50. Callers have already turned away NaN and
// distances of zero or less.
float Reach(float maxDistance) { return std::isfinite(maxDistance) ? std::min(maxDistance, kFarthest) : kFarthest; }

RaycastHit ToHit(const CastHit& h, float length) {
  RaycastHit hit;
  hit.collider = h.collider;
  // The length must be the one the cast's end point was built with: fraction 0.25 of a 40 long
  // cast is distance 10.
  hit.distance = h.fraction * length;
  hit.point = h.point;
  hit.normal = h.normal;
  return hit;
}

/// Ray hits along the ray, nearest first (one per collider, its nearest).
std::vector<RaycastHit> CastRay(const Ray& ray, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers,
                                bool closestOnly) {
  std::vector<RaycastHit> out;
  // Written as a negated comparison so that NaN is turned away too. The second test refuses
  // directions shorter than about 1e-6, which point nowhere usable.
  if (!(maxDistance > 0.0f) || ray.direction.sqrMagnitude() < 1e-12f) return out;
  PhysicsWorld& w = PhysicsWorld::Get();
  w.Sync();
  Filter filter{w, layerMask, triggers, StartOverlaps(w, ray.origin, kRayStartRadius)};
  float length = Reach(maxDistance);
  RayCollector cb(filter, closestOnly);
  btVector3 from = Bt(ray.origin), to = Bt(ray.GetPoint(length));
  w.world().rayTest(from, to, cb);
  // Bullet does not report hits in order of distance. The loop below relies on this sort to meet
  // each collider's nearest hit first.
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const CastHit& a, const CastHit& b) { return a.fraction < b.fraction; });
  std::set<const Collider*> seen;
  for (const CastHit& h : cb.hits) {
    // Hits on A at 0.2, B at 0.3 and A at 0.5 give A, then B; the second A is dropped.
    if (!seen.insert(h.collider).second) continue;
    RaycastHit hit = ToHit(h, length);
    hit.point = ray.GetPoint(hit.distance);
    out.push_back(hit);
    // Closest mode can still have collected several hits, such as one at 0.6 found before one at
    // 0.4, so only the first after sorting counts.
    if (closestOnly) break;
  }
  return out;
}

}  // namespace

// Names the moving body when the collider has an active one, so a hit on a child shape leads to
// the Rigidbody's object; otherwise the collider's own Transform.
Transform* RaycastHit::transform() const {
  if (!collider) return nullptr;
  Rigidbody* rb = collider->attachedRigidbody();
  return rb ? rb->transform() : collider->transform();
}

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::set_gravity(const Vector3& g) { PhysicsWorld::Get().set_gravity(g); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::set_queriesHitTriggers(bool value) { PhysicsWorld::Get().queriesHitTriggers = value; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
  auto hits = CastRay(ray, maxDistance, layerMask, triggers, true);
  // On a miss hitInfo keeps whatever the caller had in it.
  if (hits.empty()) return false;
  hitInfo = hits.front();
  return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int32_t layerMask, QueryTriggerInteraction triggers) {
  return Raycast(Ray(origin, direction), hitInfo, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  return CastRay(ray, maxDistance, layerMask, triggers, false);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
  if (!(maxDistance > 0.0f) || direction.sqrMagnitude() < 1e-12f) return false;
  // A zero or negative radius becomes a very thin sphere. This comes before StartOverlaps so that
  // the start test and the sweep use the same size.
  radius = std::max(radius, kRayStartRadius);
  PhysicsWorld& w = PhysicsWorld::Get();
  w.Sync();
  Filter filter{w, layerMask, triggers, StartOverlaps(w, origin, radius)};
  float length = Reach(maxDistance);
  // Normalised so that length is a true world distance: with direction (0, 0, 2) and length 10 the
  // sweep ends 10 away, not 20.
  Vector3 dir = direction.normalized();
  btSphereShape sphere(radius);
  SweepCollector cb(filter);
  btTransform from(btQuaternion::getIdentity(), Bt(origin));
  btTransform to(btQuaternion::getIdentity(), Bt(origin + dir * length));
  w.world().convexSweepTest(&sphere, from, to, cb);
  if (cb.hits.empty()) return false;
  auto nearest = std::min_element(cb.hits.begin(), cb.hits.end(),
                                  [](const CastHit& a, const CastHit& b) { return a.fraction < b.fraction; });
  // The distance is how far the sphere's centre travels, not how far away the contact point is:
  // radius 1 moving straight at a wall 10 away gives about 9.
  hitInfo = ToHit(*nearest, length);
  return true;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int32_t layerMask,
                         QueryTriggerInteraction triggers) {
  return SphereCast(ray.origin, radius, ray.direction, hitInfo, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.Sync();
  // Unlike the casts, this query has no skip list, because the colliders touching the sphere are
  // the answer itself.
  btSphereShape sphere(std::max(radius, kRayStartRadius));
  auto touching = w.Touching(sphere, btTransform(btQuaternion::getIdentity(), Bt(position)));
  std::vector<Collider*> out;
  for (Collider* c : touching)
    if (w.Accepts(c, layerMask, triggers) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  // Sorting by OrderOf instead of by pointer keeps the result from depending on where the
  // colliders lie in memory.
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return PhysicsWorld::OrderOf(a) < PhysicsWorld::OrderOf(b); });
  return out;
}

}  // namespace engine
