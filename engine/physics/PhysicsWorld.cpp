/*
 * Mirrors the scene's colliders and rigid bodies into a Bullet world and reports touches back to
 * components. Registering marks work; Sync later builds shapes, attaches them to bodies and copies
 * moved Transforms across. A step runs Sync, the Bullet simulation, WriteBack to the Transforms
 * and a second Sync, then compares the contact and trigger pairs it finds with those of the step
 * before to send enter, stay and exit calls. Each collider either owns a collision object (static
 * ones and triggers) or is a child shape of its body. Registration numbers order the children and
 * key the pairs, which keeps results repeatable.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

using Owned = PerRuntime<PhysicsWorld, RuntimeService::Physics>;

// Bullet's user index on collision objects: what the user pointer points to.
constexpr int kOwnObject = 1;  // a Collider
constexpr int kBodyObject = 2;  // a Rigidbody (compound children are its colliders)
// Trigger objects sit in a group of their own with an empty mask: they never form broadphase
// pairs (no contact response, no manifolds); queries and the trigger pass filter by hand.
constexpr int kTriggerGroup = 64;
// A manifold point this close counts as touching (Bullet keeps points a little apart too).
constexpr btScalar kTouchDistance = 0.01f;
constexpr float kFriction = 0.6f;
// Smallest half extent or radius, so that a zero size or scale still gives Bullet a shape with
// some volume.
constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.01f;

// Shape sizes must be positive, while scales and sizes in the scene may be negative to mirror an
// object.
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

/// The key of the collider's editor values, with the placement's part (scale, parents) kept
/// from `placement`.
ColliderShapeKey EditorKeyOf(const Collider* c, const ColliderShapeKey& placement) {
  // Fields that the collider's shape does not use keep their defaults, so two keys differ only by
  // values that matter. Sync compares keys to decide whether a collider has to be built again; a
  // changed isTrigger counts too, since it decides between a child shape and an own object.
  ColliderShapeKey k;
  k.shape = c->shape();
  k.isTrigger = c->isTrigger;
  k.scale = placement.scale;
  k.parents = placement.parents;
  switch (k.shape) {
    case Collider::Shape::Box: {
      auto* b = static_cast<const BoxCollider*>(c);
      k.center = b->center;
      k.size = b->size;
      break;
    }
    case Collider::Shape::Sphere: {
      auto* s = static_cast<const SphereCollider*>(c);
      k.center = s->center;
      k.radius = s->radius;
      break;
    }
    case Collider::Shape::Capsule: {
      auto* s = static_cast<const CapsuleCollider*>(c);
      k.center = s->center;
      k.radius = s->radius;
      k.height = s->height;
      // MakeShape uses the direction as an axis index into the scale, so it has to stay within 0
      // to 2; a value of 5 becomes 2.
      k.direction = std::clamp(s->direction, 0, 2);
      break;
    }
  }
  return k;
}

ColliderShapeKey KeyOf(const Collider* c) {
  ColliderShapeKey placement;
  placement.scale = c->transform()->lossyScale();
  // Folds the chain of parents into one number. Multiplying by 31 before each addition makes the
  // order of the parents count, so a changed chain shows up as a changed key and makes Sync look
  // for the collider's body again.
  for (const Transform* t = c->transform()->parent(); t; t = t->parent())
    placement.parents = placement.parents * 31 + reinterpret_cast<uintptr_t>(t);
  return EditorKeyOf(c, placement);
}

/// The shape with the Transform's scale baked in (centre offset excluded).
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShapeKey& k) {
  Vector3 s = Abs(k.scale);
  switch (k.shape) {
    case Collider::Shape::Box: {
      // Half extents in world units: size (1, 1, 1) under scale (2, 1, 1) gives (1, 0.5, 0.5). The
      // margin below is capped at half the thinnest extent, so a half extent of 0.005 gets a
      // margin of 0.0025 instead of 0.01.
      Vector3 he = Vector3::Max(Abs(Vector3::Scale(k.size, s)) * 0.5f, Vector3(kMinExtent, kMinExtent, kMinExtent));
      auto box = std::make_unique<btBoxShape>(Bt(he));
      // Bullet rounds a box's edges by its margin: a small one keeps casts true to the box.
      box->setMargin(std::min(kBoxMargin, std::min({he.x, he.y, he.z}) * 0.5f));
      return box;
    }
    case Collider::Shape::Sphere:
      // A Bullet sphere cannot be stretched into an ellipsoid, so the largest axis scale sets the
      // radius.
      return std::make_unique<btSphereShape>(std::max(std::fabs(k.radius) * std::max({s.x, s.y, s.z}), kMinExtent));
    case Collider::Shape::Capsule: {
      int a = k.direction;
      // The larger scale of the two axes across the capsule widens its radius, and the scale along
      // the capsule stretches its height. With direction 1, radius 0.5, height 2 and scale (2, 3,
      // 1), the radius is 1 and the full height 6.
      float across = a == 0 ? std::max(s.y, s.z) : a == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      float r = std::max(std::fabs(k.radius) * across, kMinExtent);
      float h = std::fabs(k.height) * s[a];
      // Bullet wants the length between the centres of the two end caps, not the full height: 6 -
      // 2 * 1 = 4 in the case above. A height below the diameter gives 0, which leaves a sphere.
      float cylinder = std::max(0.0f, h - 2.0f * r);
      if (a == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (a == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
  }
  return nullptr;
}

// Position and rotation only: Bullet's transforms carry no scale, which is why MakeShape bakes it
// into the shape.
btTransform PoseOf(const Transform* t) { return btTransform(BtRotation(t->rotation()), Bt(t->position())); }

/// The collider's shape placement from its Transform: the Transform's pose, then the scaled centre.
btTransform ColliderPose(const Collider* c, const ColliderShapeKey& k) {
  btTransform pose = PoseOf(c->transform());
  // The scale keeps its sign here, unlike in MakeShape: centre (1, 0, 0) under scale (-2, 1, 1)
  // moves to (-2, 0, 0), so a mirrored object has its collider on the mirrored side.
  return pose * btTransform(btQuaternion::getIdentity(), Bt(Vector3::Scale(k.center, k.scale)));
}

/// Bullet's damping is a fraction lost per second, applied as (1 - d)^dt; a drag loses drag * dt
/// of the velocity per step.
btScalar Damping(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  // Solves (1 - d)^dt = 1 - drag * dt for d. With drag 1 and dt 0.02, keep is 0.98 and d is 1 -
  // 0.98^50, about 0.636; Bullet's power of dt then brings back 0.98 for the step. A drag that
  // would use up the whole velocity in one step gives full damping.
  float keep = 1.0f - drag * dt;
  if (keep <= 0.0f) return 1.0f;
  return 1.0f - std::pow(keep, 1.0f / dt);
}

Rigidbody* BodyFor(const Collider* c) { return c->attachedRigidbody(); }

// SendTo asks this twice, when it collects the targets and again just before each call, because an
// earlier callback may have disabled or destroyed a later target.
bool CanReceive(const Component* c) {
  GameObject* go = c->gameObject();
  return c->isActiveAndEnabled() && go->activeInHierarchy() && !go->life()->pendingDestroy;
}

/// Calls `fn` on the enabled components of the collider's object and, when its body sits on
/// another object, of the body's object.
template <class Fn>
void SendTo(Collider* self, Fn&& fn) {
  // The targets are collected before the first call, since a callback may add or remove components
  // while the object's list is being walked. The Ref entries are looked up again before use, so a
  // component that has gone is skipped.
  std::vector<Ref<Component>> targets;
  auto collect = [&targets](GameObject* go) {
    for (auto& c : go->components())
      if (CanReceive(c.get())) targets.emplace_back(c.get());
  };
  collect(self->gameObject());
  if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject()) collect(rb->gameObject());
  for (auto& r : targets)
    if (Component* c = r.get(); c && CanReceive(c)) fn(c);
}

// A collider without a body is static and counts as standing still.
Vector3 VelocityOf(const Collider* c) {
  Rigidbody* rb = c->attachedRigidbody();
  return rb ? rb->velocity() : Vector3::zero();
}

/// The record of a new contact for each side: who the other is and how fast it comes.
void DescribeSide(Collision& col, Collider* other, const Vector3& otherVelocity, const Vector3& selfVelocity) {
  // Fills in everything except point and normal, which FindContacts has already set from the
  // manifold.
  col.collider = other;
  col.rigidbody = other->attachedRigidbody();
  col.transform = col.rigidbody ? col.rigidbody->transform() : other->transform();
  col.gameObject = other->gameObject();
  col.relativeVelocity = otherVelocity - selfVelocity;
}

// Gathers the colliders that a contactTest reports against one object. A collider is added once
// for each reported point, so `found` can hold it several times and users of the list must cope
// with repeats.
struct TouchCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  std::vector<Collider*> found;
  explicit TouchCollector(const btCollisionObject* s) : self(s) {}
  // Accepting every proxy sidesteps the group and mask test, without which triggers, whose mask is
  // empty, would find nothing.
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet may pass the tested object as either of the two, so the other side and its child
    // index are picked by comparing pointers.
    bool firstIsSelf = w0->getCollisionObject() == self;
    const btCollisionObject* other = firstIsSelf ? w1->getCollisionObject() : w0->getCollisionObject();
    if (Collider* c = PhysicsWorld::ColliderOf(other, firstIsSelf ? index1 : index0)) found.push_back(c);
    return 0;
  }
};

}  // namespace

// ---- the world of the Runtime --------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Get() {
  return Owned::Get([](Runtime& rt, PhysicsWorld& w) {
    // The hook holds a reference to the world, so it must not run once the world is gone.
    rt.AddHook(FramePhase::Physics, [&w] { w.Step(Time::fixedDeltaTime()); });
  });
}

// Can return null, unlike Get, which Pushable relies on to leave things alone when there is no
// world.
PhysicsWorld* PhysicsWorld::Find() { return Owned::Find(); }

// The Bullet world keeps raw pointers to the other four objects, so they must outlive it.
PhysicsWorld::PhysicsWorld()
    : _config(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_config.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get())) {
  _world->setGravity(Bt(_gravity));
}

PhysicsWorld::~PhysicsWorld() {
  // Components unregister when they are disabled, which the Runtime does before it ends; whatever
  // is left (a world dropped early) leaves Bullet here, before the objects it points to go.
  for (Collider* c : std::vector<Collider*>(_colliders)) Detach(c);
  for (Rigidbody* rb : _bodies)
    if (rb->_state->inWorld) _world->removeRigidBody(rb->_state->body.get());
}

void PhysicsWorld::set_gravity(const Vector3& g) {
  _gravity = g;
  _world->setGravity(Bt(g));
  // Bullet's world call passes the new gravity only to bodies that are awake, so sleeping ones
  // that use gravity are given it here.
  for (Rigidbody* rb : _bodies)
    if (rb->_state->gravity) rb->_state->body->setGravity(Bt(g));
}

// ---- registration --------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider* c) {
  ColliderState& s = *c->_state;
  if (s.registered) return;
  s.registered = true;
  // The number comes from a counter shared with the bodies and is new at each registration. A
  // collider that is disabled and enabled again therefore moves to the end of the order and shares
  // no pair key with its earlier self.
  s.seq = _nextSeq++;
  s.built = false;
  s.stamp = s.placedStamp = 0;
  _colliders.push_back(c);
  // Nothing is built yet: the next Sync finds the collider's body and attaches it, so several
  // registrations in a row cost one pass.
  _structureDirty = true;
}

void PhysicsWorld::Unregister(Collider* c) {
  ColliderState& s = *c->_state;
  if (!s.registered) return;
  Detach(c);
  s.registered = false;
  std::erase(_colliders, c);
  // The exits come last because they run component callbacks, which then find the collider already
  // out of the list and out of Bullet.
  ExitPairsOf(c);
}

void PhysicsWorld::Register(Rigidbody* rb) {
  RigidbodyState& s = *rb->_state;
  if (s.registered) return;
  s.registered = true;
  s.seq = _nextSeq++;
  s.dirty = true;
  s.mass = -1;
  s.stamp = 0;
  s.compound = std::make_unique<btCompoundShape>(false);
  // The mass of 1 and the empty compound are placeholders until RebuildBody, which also adds the
  // body to the world. No motion state is given, so poses travel only through PlaceBody and
  // WriteBack.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, s.compound.get());
  info.m_friction = kFriction;
  s.body = std::make_unique<btRigidBody>(info);
  s.body->setUserPointer(rb);
  s.body->setUserIndex(kBodyObject);
  s.body->setWorldTransform(PoseOf(rb->transform()));
  // Starting both transforms at the same pose keeps a kinematic body from deriving a velocity out
  // of its first placement.
  s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
  // Unregister saved these velocities, so a body that is disabled and enabled again keeps its
  // motion.
  s.body->setLinearVelocity(Bt(s.velocity));
  s.body->setAngularVelocity(Bt(s.angularVelocity));
  s.body->setSleepingThresholds(0.05f, 0.05f);
  s.syncedPosition = rb->transform()->position();
  s.syncedRotation = rb->transform()->rotation();
  _bodies.push_back(rb);
  _structureDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
  RigidbodyState& s = *rb->_state;
  if (!s.registered) return;
  // Its colliders become static ones at the next sync.
  for (Collider* c : std::vector<Collider*>(_colliders))
    if (c->_state->body == rb) Detach(c);
  if (s.inWorld) _world->removeRigidBody(s.body.get());
  s.inWorld = false;
  // The velocities have to be read before the Bullet body is freed below.
  s.velocity = FromBt(s.body->getLinearVelocity());
  s.angularVelocity = FromBt(s.body->getAngularVelocity());
  s.body.reset();
  s.compound.reset();
  s.registered = false;
  s.movePosition.reset();
  s.moveRotation.reset();
  std::erase(_bodies, rb);
  _structureDirty = true;
}

// ---- building ------------------------------------------------------------------------------------

void PhysicsWorld::Attach(Collider* c, Rigidbody* body) {
  // Expects a detached collider. A solid collider with a body becomes a child shape and gets no
  // object of its own; a trigger always gets one, even with a body, and keeps `body` only to tell
  // whom it belongs to.
  ColliderState& s = *c->_state;
  s.key = KeyOf(c);
  s.shape = MakeShape(s.key);
  s.built = true;
  s.body = body;
  if (body && !c->isTrigger) {
    // Children stay sorted by registration number whatever order they are attached in: a collider
    // numbered 7 goes before 9 among 2, 5 and 9. RebuildBody adds the shapes in this same order,
    // which is what lets ColliderOf turn a child index into a collider.
    auto& children = body->_state->children;
    auto at = std::find_if(children.begin(), children.end(), [&](Collider* o) { return o->_state->seq > s.seq; });
    children.insert(at, c);
    body->_state->dirty = true;
    return;
  }
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape.get());
  s.object->setUserPointer(c);
  s.object->setUserIndex(kOwnObject);
  s.object->setFriction(kFriction);
  s.placedPosition = c->transform()->position();
  s.placedRotation = c->transform()->rotation();
  s.object->setWorldTransform(ColliderPose(c, s.key));
  int group, mask;
  if (c->isTrigger) {
    s.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                (body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
    group = kTriggerGroup;
    mask = 0;
  } else {
    s.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    group = btBroadphaseProxy::StaticFilter;
    // Static objects are paired with everything except other static ones, as two things that never
    // move need no contact.
    mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
  }
  s.object->setActivationState(DISABLE_DEACTIVATION);
  _world->addCollisionObject(s.object.get(), group, mask);
}

void PhysicsWorld::Detach(Collider* c) {
  ColliderState& s = *c->_state;
  if (!s.built) return;
  // The own object is checked first because a trigger on a body has both an object and a body, yet
  // is not among the body's children.
  if (s.object) {
    _world->removeCollisionObject(s.object.get());
    s.object.reset();
  } else if (s.body) {
    RigidbodyState& b = *s.body->_state;
    std::erase(b.children, c);
    if (b.compound) b.compound->removeChildShape(s.shape.get());
    // The body never points at a freed shape, even until its rebuild.
    if (b.body && b.body->getCollisionShape() == s.shape.get()) b.body->setCollisionShape(b.compound.get());
    // Bullet fills the gap of a removed child with the last one, so the compound's order may no
    // longer match `children`; the rebuild puts it right.
    b.dirty = true;
  }
  s.body = nullptr;
  s.shape.reset();
  s.built = false;
}

void PhysicsWorld::RebuildBody(Rigidbody* rb) {
  RigidbodyState& s = *rb->_state;
  // The body leaves the world before it changes, because Bullet picks its collision group and mask
  // from the kinematic flag and mass when the body is added.
  if (s.inWorld) _world->removeRigidBody(s.body.get());
  btRigidBody& body = *s.body;
  auto compound = std::make_unique<btCompoundShape>(false);
  // Child shapes are placed relative to the body: with the body at (0, 1, 0) unrotated and a
  // collider at (0, 3, 0), the child sits at (0, 2, 0).
  btTransform inverse = PoseOf(rb->transform()).inverse();
  for (Collider* c : s.children)
    compound->addChildShape(inverse * ColliderPose(c, c->_state->key), c->_state->shape.get());
  s.compound = std::move(compound);
  // The usual body, one collider centred on it, takes the collider's shape itself: Bullet's
  // compound adds a layer of work to every contact.
  btCollisionShape* shape = s.compound.get();
  if (s.compound->getNumChildShapes() == 1) {
    const btTransform& local = s.compound->getChildTransform(0);
    // Centred means within a millionth of a unit (1e-12 is the squared length) and of a radian.
    // The compound still holds the child, so it keeps answering for the child count and its
    // transform.
    if (local.getOrigin().length2() < 1e-12f && local.getRotation().getAngle() < 1e-6f) shape = s.compound->getChildShape(0);
  }
  body.setCollisionShape(shape);

  s.kinematic = rb->isKinematic;
  // Keeps the value as set, before the clamp below, or Refresh would see a difference and rebuild
  // a body of mass 0 on every sync.
  s.mass = rb->mass;
  if (s.kinematic) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.setActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet takes a mass of zero to mean an immovable body, so a dynamic one always gets a small
    // positive mass.
    btScalar m = std::max(rb->mass, 1e-7f);
    btVector3 inertia(0, 0, 0);
    if (s.compound->getNumChildShapes() > 0) shape->calculateLocalInertia(m, inertia);
    for (int i = 0; i < 3; ++i)
      if (!(inertia[i] > 0)) inertia[i] = 0.1f * m;  // no shape: a ball of about a metre
    body.setMassProps(m, inertia);
    // Forced, because a plain setActivationState does not replace DISABLE_DEACTIVATION, which the
    // body carries if it was kinematic before.
    body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.updateInertiaTensor();
  // CCD keeps small fast bodies (thrown props) from passing through thin floors.
  btVector3 centre;
  btScalar radius = 0;
  if (s.compound->getNumChildShapes() > 0) shape->getBoundingSphere(centre, radius);
  // With a bounding radius of 1, the sweep starts once a step moves the body by more than 0.5 and
  // uses a sphere of 0.4. A body without shapes gets 0, which turns the sweep off.
  body.setCcdMotionThreshold(radius * 0.5f);
  body.setCcdSweptSphereRadius(radius * 0.4f);
  _world->addRigidBody(&body);
  s.inWorld = true;
  s.dirty = false;
  // Has to follow addRigidBody, which hands the world's gravity to a dynamic body that is not yet
  // flagged as doing without it.
  ApplyBodyValues(rb);
}

void PhysicsWorld::ApplyBodyValues(Rigidbody* rb) {
  RigidbodyState& s = *rb->_state;
  btRigidBody& body = *s.body;
  bool gravity = rb->useGravity;
  if (gravity) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(Bt(_gravity));
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  s.gravity = gravity;
}

void PhysicsWorld::Refresh(Rigidbody* rb) {
  RigidbodyState& s = *rb->_state;
  if (!s.registered) return;
  // A rebuild ends by applying the gravity setting, so a changed useGravity needs its own call
  // only when nothing else changed.
  if (s.dirty || s.kinematic != rb->isKinematic || s.mass != rb->mass) RebuildBody(rb);
  else if (s.gravity != rb->useGravity) ApplyBodyValues(rb);
}

btRigidBody* PhysicsWorld::Pushable(Rigidbody* rb) {
  PhysicsWorld* w = Find();
  // Null tells the caller that there is nothing to push: no world, no registered body, or a
  // kinematic one. Refresh runs first so that a mass or isKinematic changed just before already
  // counts for this push.
  if (!w || !rb->_state->body) return nullptr;
  w->Refresh(rb);
  return rb->isKinematic ? nullptr : rb->_state->body.get();
}

// ---- sync (scene -> Bullet) ----------------------------------------------------------------------

void PhysicsWorld::Sync(bool stepping) {
  // Colliders come before bodies, because attaching or detaching a child marks its body dirty and
  // the Refresh below then rebuilds it once for all changes. Own objects are placed last.
  if (_structureDirty) {
    _structureDirty = false;
    for (Collider* c : _colliders) {
      ColliderState& s = *c->_state;
      Rigidbody* want = BodyFor(c);
      // Only colliders that are new or whose body has changed are attached again; the others keep
      // their shapes and contacts.
      if (s.built && s.body == want) continue;
      Detach(c);
      Attach(c, want);
    }
  }
  for (Collider* c : _colliders) {
    ColliderState& s = *c->_state;
    // An unmoved Transform keeps its scale and parents: only the editor values are read.
    const uint64_t stamp = c->transform()->SyncStamp();
    ColliderShapeKey key = s.built && stamp == s.stamp ? EditorKeyOf(c, s.key) : KeyOf(c);
    s.stamp = stamp;
    if (s.built && s.key == key) continue;
    // With the same parents the collider still belongs to the same body, so the lookup is needed
    // only after a parent change or for a collider that is not built.
    Rigidbody* body = s.built && s.key.parents == key.parents ? s.body : BodyFor(c);
    Detach(c);
    Attach(c, body);
  }
  for (Rigidbody* rb : _bodies) {
    Refresh(rb);
    PlaceBody(rb, stepping);
  }
  for (Collider* c : _colliders) {
    ColliderState& s = *c->_state;
    // Covers static colliders and triggers; child shapes move with their body and have no object
    // to place.
    if (s.object && s.placedStamp != s.stamp) {
      PlaceOwnObject(c);
      s.placedStamp = s.stamp;
    }
  }
}

void PhysicsWorld::PlaceBody(Rigidbody* rb, bool stepping) {
  RigidbodyState& s = *rb->_state;
  Transform* t = rb->transform();
  const uint64_t stamp = t->SyncStamp();
  // An unmoved Transform ends the work here, unless a step has a requested move to carry out.
  // Outside a step such requests stay pending.
  if (stamp == s.stamp && !(stepping && (s.movePosition || s.moveRotation))) return;
  s.stamp = stamp;
  Vector3 p = t->position();
  Quaternion q = t->rotation();
  // The stamp only says that something may have changed; comparing with the last synced pose keeps
  // a body from being woken or moved when its pose is the same.
  bool moved = p != s.syncedPosition || q != s.syncedRotation;
  if (stepping && (s.movePosition || s.moveRotation)) {
    if (s.movePosition) p = *s.movePosition;
    if (s.moveRotation) q = *s.moveRotation;
    moved = true;
  }
  if (!moved) return;
  btRigidBody& body = *s.body;
  btTransform pose(BtRotation(q), Bt(p));
  body.setWorldTransform(pose);
  // A kinematic body keeps its previous placement as the interpolation one, from which Bullet
  // derives the velocity it pushes with; a dynamic one is simply put there.
  if (!s.kinematic) {
    body.setInterpolationWorldTransform(pose);
    body.activate(true);
  }
  s.syncedPosition = p;
  s.syncedRotation = q;
  // Refreshes the bounds at once, so a query between steps finds the body at its new place.
  if (s.inWorld) _world->updateSingleAabb(&body);
}

void PhysicsWorld::PlaceOwnObject(Collider* c) {
  ColliderState& s = *c->_state;
  Transform* t = c->transform();
  Vector3 p = t->position();
  Quaternion q = t->rotation();
  // Attach has already placed a newly built object, so the first visit after it usually ends here.
  if (p == s.placedPosition && q == s.placedRotation) return;
  s.placedPosition = p;
  s.placedRotation = q;
  s.object->setWorldTransform(ColliderPose(c, s.key));
  _world->updateSingleAabb(s.object.get());
}

// ---- the step ------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  Sync(true);
  // Set anew in each step because the drags may have changed and the conversion depends on dt.
  for (Rigidbody* rb : _bodies)
    rb->_state->body->setDamping(Damping(rb->drag, dt), Damping(rb->angularDrag, dt));
  // With zero substeps Bullet advances by exactly dt in one step, with no time accumulator or
  // interpolation of its own.
  _world->stepSimulation(dt, 0);
  WriteBack();
  Sync(false);  // triggers on moving bodies follow them
  // Bullet moves the bodies after its own broadphase pass, so their bounds are brought up to date
  // before the trigger search relies on them.
  _world->updateAabbs();
  Deliver(_contacts, FindContacts(), false);
  Deliver(_triggers, FindTriggerOverlaps(), true);
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* rb : _bodies) {
    RigidbodyState& s = *rb->_state;
    // The requests are noted and then cleared, so each counts for one step, even for a body that
    // is not in the world.
    bool moved = s.movePosition || s.moveRotation;
    s.movePosition.reset();
    s.moveRotation.reset();
    if (!s.inWorld) continue;
    // A kinematic body is written back only when a requested move placed it, as otherwise its
    // Transform is the source. A dynamic one is skipped while it sleeps.
    if (s.kinematic ? !moved : !s.body->isActive()) continue;
    const btTransform& pose = s.body->getWorldTransform();
    Transform* t = rb->transform();
    t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    // The pose is read back from the Transform, as converting through its parents can round it.
    // Storing that result and the new stamp keeps the next sync from taking this write for a move
    // by the scene.
    s.syncedPosition = t->position();
    s.syncedRotation = t->rotation();
    s.stamp = t->SyncStamp();
  }
}

std::map<PhysicsWorld::PairKey, PhysicsWorld::Pair> PhysicsWorld::FindContacts() {
  std::map<PairKey, Pair> found;
  int n = _dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
    const btManifoldPoint* touch = nullptr;
    for (int j = 0; j < m->getNumContacts() && !touch; ++j)
      if (m->getContactPoint(j).getDistance() <= kTouchDistance) touch = &m->getContactPoint(j);
    if (!touch) continue;
    Collider* c0 = ColliderOf(m->getBody0(), touch->m_index0);
    Collider* c1 = ColliderOf(m->getBody1(), touch->m_index1);
    if (!c0 || !c1) continue;
    // The collider registered first is always side A: numbers 7 and 3 give the key {3, 7},
    // whichever Bullet lists first. The same pair thus has the same key in each step, and a
    // further manifold for it is dropped.
    bool swap = c1->_state->seq < c0->_state->seq;
    PairKey key{swap ? c1->_state->seq : c0->_state->seq, swap ? c0->_state->seq : c1->_state->seq};
    if (found.count(key)) continue;
    // The records are filled in by Deliver for new contacts only.
    Vector3 normal = FromBt(touch->m_normalWorldOnB);  // from body 1 towards body 0
    Pair pair{swap ? c1 : c0, swap ? c0 : c1, {}, {}};
    pair.forA.point = pair.forB.point = FromBt(touch->getPositionWorldOnB());
    pair.forA.normal = swap ? -normal : normal;
    pair.forB.normal = -pair.forA.normal;
    found.emplace(key, std::move(pair));
  }
  return found;
}

std::map<PhysicsWorld::PairKey, PhysicsWorld::Pair> PhysicsWorld::FindTriggerOverlaps() {
  std::map<PairKey, Pair> found;
  for (Collider* trigger : std::vector<Collider*>(_colliders)) {
    ColliderState& s = *trigger->_state;
    if (!trigger->isTrigger || !s.object) continue;
    TouchCollector touching(s.object.get());
    _world->contactTest(s.object.get(), touching);
    for (Collider* other : touching.found) {
      // Two overlapping triggers find each other, once from each side; the ordered key below keeps
      // one entry, and also absorbs repeats in `found`.
      if (other == trigger || !other->_state->registered) continue;
      Rigidbody* ra = s.body;
      Rigidbody* rb = other->_state->body;
      if (!ra && !rb) continue;  // a trigger pair needs a body on one side
      if (ra && ra == rb) continue;  // parts of one body
      bool swap = other->_state->seq < s.seq;
      Collider* a = swap ? other : trigger;
      Collider* b = swap ? trigger : other;
      PairKey key{a->_state->seq, b->_state->seq};
      if (!found.count(key)) found.emplace(key, Pair{a, b, {}, {}});
    }
  }
  return found;
}

void PhysicsWorld::Describe(Pair& pair) {
  Collider* a = pair.a.get();
  Collider* b = pair.b.get();
  // A Ref is null once its collider is gone, in which case the records stay as they are.
  if (!a || !b) return;
  Vector3 va = VelocityOf(a), vb = VelocityOf(b);
  DescribeSide(pair.forA, b, vb, va);
  DescribeSide(pair.forB, a, va, vb);
}

void PhysicsWorld::Deliver(std::map<PairKey, Pair>& current, std::map<PairKey, Pair> found, bool triggers) {
  struct Event {
    int kind;  // 0 exit, 1 enter, 2 stay
    Pair pair;
  };
  // Events are gathered first and sent after the walk, because callbacks can unregister colliders
  // and so change the map that `current` refers to.
  std::vector<Event> events;
  auto oldIt = current.begin();
  auto newIt = found.begin();
  // Walks two maps sorted by key side by side. With (1,2) and (3,4) before and (3,4) and (5,6)
  // now, (1,2) exits, (3,4) stays and (5,6) enters.
  while (oldIt != current.end() || newIt != found.end()) {
    if (newIt == found.end() || (oldIt != current.end() && oldIt->first < newIt->first)) {
      events.push_back({0, oldIt->second});
      ++oldIt;
    } else if (oldIt == current.end() || newIt->first < oldIt->first) {
      if (!triggers) Describe(newIt->second);
      events.push_back({1, newIt->second});
      ++newIt;
    } else {
      if (triggers) events.push_back({2, newIt->second});
      else newIt->second = oldIt->second;  // a collision keeps the record of its first contact
      ++oldIt;
      ++newIt;
    }
  }
  // The new state is in place before the first callback, so a collider unregistered by one has its
  // current pairs ended by ExitPairsOf.
  current = std::move(found);
  for (Event& e : events) {
    Collider* a = e.pair.a.get();
    Collider* b = e.pair.b.get();
    if (!a || !b) continue;
    // A collider that left during an earlier callback has already sent its exits.
    if (e.kind != 0 && (!a->_state->registered || !b->_state->registered)) continue;
    if (triggers) {
      auto call = [kind = e.kind](Component* c, Collider* other) {
        if (kind == 0) c->OnTriggerExit(other);
        else if (kind == 1) c->OnTriggerEnter(other);
        else c->OnTriggerStay(other);
      };
      SendTo(a, [&](Component* c) { call(c, b); });
      SendTo(b, [&](Component* c) { call(c, a); });
    } else {
      auto call = [kind = e.kind](Component* c, const Collision& col) {
        if (kind == 0) c->OnCollisionExit(col);
        else c->OnCollisionEnter(col);
      };
      SendTo(a, [&](Component* c) { call(c, e.pair.forA); });
      SendTo(b, [&](Component* c) { call(c, e.pair.forB); });
    }
  }
}

// Moves the collider's pairs out of the shared maps and delivers them against an empty result,
// which makes each one an exit. As the pairs are already out, a callback that unregisters the
// other collider cannot end them a second time.
void PhysicsWorld::ExitPairsOf(const Collider* c) {
  uint64_t seq = c->_state->seq;
  auto take = [seq](std::map<PairKey, Pair>& pairs) {
    std::map<PairKey, Pair> out;
    for (auto it = pairs.begin(); it != pairs.end();) {
      if (it->first.first == seq || it->first.second == seq) {
        // The iterator steps on before extract takes its node out of the map, so it remains valid.
        out.insert(pairs.extract(it++));
      } else {
        ++it;
      }
    }
    return out;
  };
  std::map<PairKey, Pair> contacts = take(_contacts);
  std::map<PairKey, Pair> triggers = take(_triggers);
  Deliver(contacts, {}, false);
  Deliver(triggers, {}, true);
}

// ---- lookups -------------------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* obj, int childIndex) {
  if (!obj) return nullptr;
  if (obj->getUserIndex() == kOwnObject) return static_cast<Collider*>(obj->getUserPointer());
  if (obj->getUserIndex() != kBodyObject) return nullptr;
  auto* rb = static_cast<Rigidbody*>(obj->getUserPointer());
  const auto& children = rb->_state->children;
  if (childIndex >= 0 && childIndex < static_cast<int>(children.size())) return children[static_cast<size_t>(childIndex)];
  // When the body uses its only collider's shape directly, Bullet reports no child index, so the
  // single child is the answer. With several children an unusable index gives null.
  return children.size() == 1 ? children.front() : nullptr;
}

bool PhysicsWorld::Accepts(const Collider* c, int32_t layerMask, QueryTriggerInteraction triggers) const {
  if (!c || !c->_state->registered) return false;
  int32_t layer = c->gameObject()->layer();
  // The range check comes before the shift, which is undefined for counts outside 0 to 31. Layer 2
  // tests bit 4, the one DefaultRaycastLayers leaves out.
  if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) return false;
  if (c->isTrigger) {
    bool hit = triggers == QueryTriggerInteraction::Collide ||
               (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    if (!hit) return false;
  }
  return true;
}

std::vector<Collider*> PhysicsWorld::Touching(btCollisionShape& shape, const btTransform& where) {
  // The probe is never added to the world and lives only for this call. The result can repeat a
  // collider and is not filtered by layer or trigger setting; Accepts does that.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(where);
  TouchCollector touching(&probe);
  _world->contactTest(&probe, touching);
  return std::move(touching.found);
}

btTransform PhysicsWorld::ShapeTransform(const Collider* c) const {
  const ColliderState& s = *c->_state;
  // Reads the placement Bullet holds: the own object's, or the body's pose combined with the
  // child's place in the compound. If neither is there, the pose comes from the Transform and the
  // last key.
  if (s.object) return s.object->getWorldTransform();
  if (s.body) {
    const RigidbodyState& b = *s.body->_state;
    auto it = std::find(b.children.begin(), b.children.end(), c);
    if (it != b.children.end() && b.compound &&
        static_cast<int>(it - b.children.begin()) < b.compound->getNumChildShapes())
      return b.body->getWorldTransform() * b.compound->getChildTransform(static_cast<int>(it - b.children.begin()));
  }
  return ColliderPose(c, s.key);
}

}  // namespace engine
