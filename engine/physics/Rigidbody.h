// Rigidbody: puts its object under the physics simulation.
//
// The body's colliders are those on its object and below it (down to the next Rigidbody). A dynamic
// body is moved by the simulation each fixed step and its Transform follows; a kinematic body
// follows its Transform (or MovePosition/MoveRotation) and pushes dynamic bodies. Setting the
// Transform of a dynamic body teleports it. The centre of mass is the object's position. The
// editor values (mass, drag, useGravity, isKinematic, ...) are plain fields read at the next step,
// so `body->isKinematic = true;` takes effect there. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <memory>

namespace engine {

class PhysicsWorld;
struct RigidbodyState;

enum class ForceMode {
  Force = 0,           ///< continuous, mass-dependent (N), over the next step
  Acceleration = 5,    ///< continuous, mass-independent (m/s^2), over the next step
  Impulse = 1,         ///< instant, mass-dependent (N s)
  VelocityChange = 2,  ///< instant, mass-independent (m/s)
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;           ///< linear damping per second
  float angularDrag = 0.05f;   ///< angular damping per second
  bool useGravity = true;
  bool isKinematic = false;

  Vector3 velocity() const;
  void set_velocity(const Vector3& v);
  /// Radians per second around each world axis.
  Vector3 angularVelocity() const;
  void set_angularVelocity(const Vector3& w);
  /// The body's placement in the simulation (its Transform's while not in the world).
  Vector3 position() const;
  Quaternion rotation() const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  /// The force of an explosion of `explosionForce` at `explosionPosition`: along the line from
  /// the centre (lowered by `upwardsModifier`, which lifts what it throws) to the body, scaled
  /// down linearly with the distance from the centre to the body's colliders, none beyond
  /// `explosionRadius` (a radius of 0 reaches everywhere with full force). No effect on
  /// kinematic bodies.
  void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
  /// Kinematic bodies move there in the next step (pushing what is in the way) and their
  /// Transform follows; dynamic bodies are placed there at the next step.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;
  ENGINE_CLASS_NAME("Engine.Rigidbody")

 private:
  friend class PhysicsWorld;
  std::unique_ptr<RigidbodyState> _state;
};

}  // namespace engine
