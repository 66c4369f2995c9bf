// PhysicsWorld: the Bullet world behind Rigidbody, the colliders and Physics (internal to
// engine/physics; game code uses those instead).
//
// One world per Runtime, made on first use; the Physics hook it adds owns it, so it goes with the
// Runtime. Components register while enabled and active. Changes on the scene side (placement,
// editor values, which body a collider belongs to) are found by comparing with what was last
// built, in Sync, which runs before each step and each query (a Transform whose SyncStamp has
// not changed since the last Sync costs only the editor values' comparison):
//   - a collider on (or below) a registered Rigidbody and not a trigger is a child of the body's
//     compound shape; any other collider has a collision object of its own (static, or, for a
//     trigger with a body, kinematic, following its Transform);
//   - triggers never collide: their objects join no broadphase pair; their overlaps come from a
//     contact test of each trigger after the step.
// Notifications are gathered after the step and sent in the order of the colliders' registration.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

inline btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion BtRotation(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion::FromXYZW(q.x(), q.y(), q.z(), q.w()); }

/// What a collider's Bullet shape was built from; a difference means a rebuild.
struct ColliderShapeKey {
  Collider::Shape shape = Collider::Shape::Box;
  Vector3 center, size, scale;
  float radius = 0, height = 0;
  int32_t direction = 1;
  bool isTrigger = false;
  uintptr_t parents = 0;  ///< the chain of parents: re-parenting may change the body
  bool operator==(const ColliderShapeKey&) const = default;
};

struct ColliderState {
  uint64_t seq = 0;  ///< registration order, for deterministic results
  bool registered = false;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  ///< own object (static colliders, triggers)
  Rigidbody* body = nullptr;                   ///< the body it moves with, if any
  bool built = false;
  ColliderShapeKey key;
  Vector3 placedPosition;  ///< Transform placement the own object was last put at
  Quaternion placedRotation;
  uint64_t stamp = 0;        ///< the Transform's SyncStamp at the last sync (0: none yet)
  uint64_t placedStamp = 0;  ///< the stamp the own object was last placed for
};

struct RigidbodyState {
  uint64_t seq = 0;
  bool registered = false;
  bool inWorld = false;
  bool dirty = true;  ///< the compound or the mass properties need a rebuild
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> children;  ///< in registration order; child i of the compound
  // values last applied to the Bullet body
  float mass = -1;
  bool kinematic = false, gravity = true;
  Vector3 syncedPosition;  ///< Transform placement the body was last put at or wrote
  Quaternion syncedRotation;
  uint64_t stamp = 0;  ///< the Transform's SyncStamp when the body was last put there or wrote it
  std::optional<Vector3> movePosition;
  std::optional<Quaternion> moveRotation;
  Vector3 velocity, angularVelocity;  ///< kept while not registered
};

class PhysicsWorld {
 public:
  /// The world of the running Runtime, made on first use (asserts without a Runtime).
  static PhysicsWorld& Get();
  /// The world if one exists for the running Runtime (never creates one).
  static PhysicsWorld* Find();

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Register(Collider* c);
  void Unregister(Collider* c);
  void Register(Rigidbody* rb);
  void Unregister(Rigidbody* rb);

  /// Brings Bullet up to date with the scene. With `stepping`, pending MovePosition/MoveRotation
  /// are applied too.
  void Sync(bool stepping = false);
  /// Applies a body's changed editor values now (before a force acts on it).
  void Refresh(Rigidbody* rb);
  /// The Bullet body a force may act on (refreshed first), or nullptr when kinematic or not in
  /// a world.
  static btRigidBody* Pushable(Rigidbody* rb);
  void Step(float dt);

  Vector3 gravity() const { return _gravity; }
  void set_gravity(const Vector3& g);
  bool queriesHitTriggers = true;

  btDiscreteDynamicsWorld& world() { return *_world; }
  /// The collider behind a Bullet object (and compound child index), or nullptr.
  static Collider* ColliderOf(const btCollisionObject* obj, int childIndex);
  /// Registration order of a collider (deterministic result order).
  static uint64_t OrderOf(const Collider* c) { return c->_state->seq; }
  /// Whether a query with these settings sees `c`.
  bool Accepts(const Collider* c, int32_t layerMask, QueryTriggerInteraction triggers) const;
  /// Registered colliders touching or inside `shape` placed at `where`, unordered, unfiltered.
  std::vector<Collider*> Touching(btCollisionShape& shape, const btTransform& where);
  /// The world placement of a collider's shape (own object or compound child).
  btTransform ShapeTransform(const Collider* c) const;

 private:
  using PairKey = std::pair<uint64_t, uint64_t>;
  struct Pair {
    Ref<Collider> a, b;  ///< a registered first
    Collision forA, forB;
  };

  void Attach(Collider* c, Rigidbody* body);
  void Detach(Collider* c);
  void RebuildBody(Rigidbody* rb);
  void ApplyBodyValues(Rigidbody* rb);
  void PlaceBody(Rigidbody* rb, bool stepping);
  void PlaceOwnObject(Collider* c);
  void WriteBack();
  std::map<PairKey, Pair> FindContacts();
  std::map<PairKey, Pair> FindTriggerOverlaps();
  static void Describe(Pair& pair);
  void Deliver(std::map<PairKey, Pair>& current, std::map<PairKey, Pair> found, bool triggers);
  /// Removes the pairs of `c` and sends their exits.
  void ExitPairsOf(const Collider* c);

  std::unique_ptr<btDefaultCollisionConfiguration> _config;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btDbvtBroadphase> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  Vector3 _gravity{0.0f, -9.81f, 0.0f};
  std::vector<Collider*> _colliders;  ///< registered, in registration order
  std::vector<Rigidbody*> _bodies;
  uint64_t _nextSeq = 1;
  bool _structureDirty = false;  ///< which body each collider belongs to may have changed
  std::map<PairKey, Pair> _contacts;
  std::map<PairKey, Pair> _triggers;
};

}  // namespace engine
