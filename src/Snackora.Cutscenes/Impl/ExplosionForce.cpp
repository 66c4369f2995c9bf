/*
 * Keeps the tray's props still, throws them and puts them back. Awake records the local
 * placements, Start freezes the bodies, and ResetProps relies on that record, matched to the
 * bodies by index.
 */
#include "Snackora.Cutscenes/Api/ExplosionForce.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace Customer_Fall {

void ExplosionForce::Awake() { GetPropsTransforms(); }

void ExplosionForce::Start() { ActivateGravity(false); }

void ExplosionForce::GetPropsTransforms() {
  _propsTransforms.clear();
  for (auto& body : _rigidbodies) {
    if (!body) {
      // An empty slot for a missing body keeps both lists aligned; skipping it would give later
      // props their neighbour's placement.
      _propsTransforms.push_back({});
      continue;
    }
    _propsTransforms.push_back({body->transform()->localPosition(), body->transform()->localRotation()});
  }
}

void ExplosionForce::ActivateGravity(bool value) {
  for (auto& body : _rigidbodies) {
    if (!body) continue;
    body->useGravity = value;
    body->isKinematic = !value;
  }
}

void ExplosionForce::AddExplosion() {
  // Must come before the force, since a kinematic body does not react to forces.
  ActivateGravity(true);
  engine::Vector3 centre = _explosionPos ? _explosionPos->position() : transform()->position();
  // The sphere decides who is hit: listed props outside it only start to fall, while unlisted
  // bodies inside it are thrown too.
  for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, _explosionRadius))
    if (engine::Rigidbody* body = collider->attachedRigidbody())
      body->AddExplosionForce(_power, centre, _explosionRadius, UPWARDS_MODIFIER);
}

void ExplosionForce::ResetProps() {
  // Before the placements are recorded the second bound is zero, so no prop moves.
  for (size_t i = 0; i < _rigidbodies.size() && i < _propsTransforms.size(); ++i) {
    auto& body = _rigidbodies[i];
    if (!body) continue;
    body->transform()->set_localPosition(_propsTransforms[i].Position);
    body->transform()->set_localRotation(_propsTransforms[i].Rotation);
    // A prop that flew last time must not carry its speed into the next run.
    body->set_velocity(engine::Vector3::zero());
    body->set_angularVelocity(engine::Vector3::zero());
  }
  ActivateGravity(false);
}

}  // namespace Customer_Fall
