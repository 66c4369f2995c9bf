#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() : _state(std::make_unique<ColliderState>()) {}

Collider::~Collider() {
  // Disabling comes before destruction, so the world has let go already; this covers a world
  // that still holds the collider for any other reason.
  if (_state->registered)
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Unregister(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!gameObject()) return nullptr;
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb->isActiveAndEnabled() ? rb : nullptr;
  return nullptr;
}

Bounds Collider::bounds() const {
  PhysicsWorld* w = _state->registered ? PhysicsWorld::Find() : nullptr;
  if (!w) return Bounds(transform()->position(), Vector3::zero());
  w->Sync();
  btVector3 mn, mx;
  _state->shape->getAabb(w->ShapeTransform(this), mn, mx);
  Bounds b;
  b.SetMinMax({mn.x(), mn.y(), mn.z()}, {mx.x(), mx.y(), mx.z()});
  return b;
}

void Collider::OnEnable() { PhysicsWorld::Get().Register(this); }

void Collider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->Unregister(this);
}

}  // namespace engine
