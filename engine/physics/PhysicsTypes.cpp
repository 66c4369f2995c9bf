// Registers the physics module's component types with the type registry.
#include "engine/physics/PhysicsTypes.h"
#include "engine/data/TypeFields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
/// The fields every collider has.
template <class T>
TypeRegistry::Builder<T> ColliderType() {
  // center is taken through T, so each shape passed in needs a member of that name; the returned
  // builder lets the caller chain the fields that only its shape has.
  auto builder = TypeRegistry::Component<T>();
  builder.Field("isTrigger", &Collider::isTrigger).Field("center", &T::center);
  return builder;
}
}  // namespace

void RegisterPhysicsTypes() {
  TypeRegistry::Enum<ForceMode>({{"Force", 0}, {"Acceleration", 5}, {"Impulse", 1}, {"VelocityChange", 2}});

  // The two velocities go through accessors instead of member pointers: a registered body's live
  // velocity sits in Bullet, and the state's copy is only handed over when the body registers or
  // unregisters.
  TypeRegistry::Component<Rigidbody>()
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Property<Vector3>("velocity", [](const Rigidbody& r) { return r.velocity(); },
                         [](Rigidbody& r, const Vector3& v) { r.set_velocity(v); })
      .Property<Vector3>("angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); },
                         [](Rigidbody& r, const Vector3& v) { r.set_angularVelocity(v); });

  ColliderType<BoxCollider>().Field("size", &BoxCollider::size);
  ColliderType<SphereCollider>().Field("radius", &SphereCollider::radius);
  // direction is an axis index: 0 for X, 1 for Y, 2 for Z. Other values are clamped when the shape
  // is built, so 7 acts as Z.
  ColliderType<CapsuleCollider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);

}

}  // namespace engine
