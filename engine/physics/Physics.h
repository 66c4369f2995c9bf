// Physics: the world's settings and its queries (rays, sphere casts, overlaps).
//
// The world belongs to the running Runtime: it is made on first use, steps in every fixed step
// (FramePhase::Physics, Time::fixedDeltaTime) and goes with the Runtime, so a new Runtime starts
// an empty world with default settings. Queries first bring the world up to date with the scene
// (moved Transforms, changed collider values), so they see the current placement between steps.
// Results are ordered (nearest first, or collider registration order) so runs are reproducible.
// Main thread only.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Geometry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Ref<Collider> collider;

  Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
  /// The body's Transform when the collider has one, else the collider's.
  Transform* transform() const;
};

/// What a collision notification tells one side about the other.
struct Collision {
  Collider* collider = nullptr;    ///< the other collider
  Rigidbody* rigidbody = nullptr;  ///< its body, if any
  Transform* transform = nullptr;  ///< its body's Transform, else its own
  GameObject* gameObject = nullptr;
  Vector3 relativeVelocity;  ///< the other's velocity minus this one's, at the first contact
  Vector3 point;             ///< a contact point (world), at the first contact
  Vector3 normal;            ///< pointing from the other towards this one
};

class Physics {
 public:
  static constexpr int32_t IgnoreRaycastLayer = 1 << 2;
  static constexpr int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int32_t AllLayers = ~0;

  static Vector3 gravity();
  static void set_gravity(const Vector3& g);
  /// What UseGlobal means: whether queries hit triggers (default true).
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool value);

  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                      float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                      int32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                      int32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider along the ray, nearest first. Colliders the ray starts inside are not hit.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                            int32_t layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Sweeps a sphere from `origin` along `direction`; colliders the sphere overlaps at the start
  /// are not hit. `hitInfo.distance` is how far the sphere travelled.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                         int32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Colliders touching or inside the sphere, in registration order.
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                              int32_t layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
