/*
 * Passes velocity, force and sleep requests on to the Bullet body that PhysicsWorld keeps in the
 * shared RigidbodyState. Enabling registers the component there and disabling unregisters it.
 * Until a body exists, velocities are kept in the state, while forces, sleep and wake requests are
 * dropped. MovePosition and MoveRotation only note a target, which a Sync made for stepping
 * carries out.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

#include <limits>

namespace engine {

Rigidbody::Rigidbody() : _state(std::make_unique<RigidbodyState>()) {}

Rigidbody::~Rigidbody() {
  // Find is used because Get would make a world, or assert when no Runtime is left.
  if (_state->registered)
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Unregister(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Register(this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->Unregister(this);
}

namespace {
/// Sets a velocity on the body (waking it), or keeps it for when the body enters the world.
void SetVelocity(btRigidBody* body, Vector3& kept, const Vector3& v, void (btRigidBody::*set)(const btVector3&)) {
  // Without a body the value waits in the state, where the getters also read it, so a velocity set
  // early reads back unchanged.
  if (!body) {
    kept = v;
    return;
  }
  (body->*set)(Bt(v));
  body->activate(true);
}
}  // namespace

Vector3 Rigidbody::velocity() const { return _state->body ? FromBt(_state->body->getLinearVelocity()) : _state->velocity; }

void Rigidbody::set_velocity(const Vector3& v) {
  SetVelocity(_state->body.get(), _state->velocity, v, &btRigidBody::setLinearVelocity);
}

Vector3 Rigidbody::angularVelocity() const {
  return _state->body ? FromBt(_state->body->getAngularVelocity()) : _state->angularVelocity;
}

void Rigidbody::set_angularVelocity(const Vector3& w) {
  SetVelocity(_state->body.get(), _state->angularVelocity, w, &btRigidBody::setAngularVelocity);
}

Vector3 Rigidbody::position() const {
  // inWorld decides, not the body pointer. In the world the answer is Bullet's and can differ from
  // a Transform changed since the last Sync.
  if (!_state->inWorld) return transform()->position();
  return FromBt(_state->body->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::rotation() const {
  if (!_state->inWorld) return transform()->rotation();
  return FromBt(_state->body->getWorldTransform().getRotation());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  btRigidBody* body = PhysicsWorld::Pushable(this);
  if (!body) return;
  btRigidBody& b = *body;
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(Bt(force)); break;
    // Multiplying by the mass cancels Bullet's division by it: 3 m/s^2 on a mass of 2 becomes a
    // force of 6 N.
    case ForceMode::Acceleration: b.applyCentralForce(Bt(force * mass)); break;
    case ForceMode::Impulse: b.applyCentralImpulse(Bt(force)); break;
    case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + Bt(force)); break;
  }
  b.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  btRigidBody* body = PhysicsWorld::Pushable(this);
  if (!body) return;
  btRigidBody& b = *body;
  switch (mode) {
    case ForceMode::Force: b.applyTorque(Bt(torque)); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(Bt(torque)); break;
    case ForceMode::Acceleration:
      // Inertia can differ per axis, so no single factor would give the torque. One step's worth
      // of speed is added at once instead: 10 rad/s^2 over a 0.02 s step adds 0.2 rad/s.
      b.setAngularVelocity(b.getAngularVelocity() + Bt(torque * Time::fixedDeltaTime()));
      break;
    case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + Bt(torque)); break;
  }
  b.activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (!_state->body) return;
  PhysicsWorld& world = PhysicsWorld::Get();
  // Sync comes first so that the children, their bounds and the position used below match the
  // scene.
  world.Sync();
  if (isKinematic) return;
  Vector3 centre = position();
  // How far the explosion is from the body: to the nearest point of its colliders' boxes.
  float distance = std::numeric_limits<float>::infinity();
  for (Collider* c : _state->children)
    distance = std::min(distance, Vector3::Distance(explosionPosition, c->bounds().ClosestPoint(explosionPosition)));
  if (_state->children.empty()) distance = Vector3::Distance(explosionPosition, centre);
  if (explosionRadius > 0.0f && distance > explosionRadius) return;
  // With radius 10 and distance 4 the factor is 0.6, so a force of 500 acts as 300.
  float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
  Vector3 from = explosionPosition - Vector3::up() * upwardsModifier;
  Vector3 direction = centre - from;
  // A blast at the centre itself leaves no direction to normalise, so it pushes straight up.
  direction = direction.sqrMagnitude() > 1e-12f ? direction.normalized() : Vector3::up();
  AddForce(direction * (explosionForce * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& position) { _state->movePosition = position; }
void Rigidbody::MoveRotation(const Quaternion& rotation) { _state->moveRotation = rotation; }

void Rigidbody::Sleep() {
  if (!_state->body || isKinematic) return;
  // Both velocities are cleared so that a later wake-up does not resume the old motion.
  _state->body->setLinearVelocity(btVector3(0, 0, 0));
  _state->body->setAngularVelocity(btVector3(0, 0, 0));
  _state->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (_state->body) _state->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  return _state->body && _state->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
