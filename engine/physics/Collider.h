// Colliders: the shapes of the physics world, on a common Collider base.
//
// A collider on an object (or below an object) with a Rigidbody moves with that body; one without
// a Rigidbody is static and follows its Transform whenever the Transform changes. Its editor values
// (center, size, radius, ...) are read at the next step or query, so plain assignments take effect.
// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) instead of colliding; a trigger pair needs
// a Rigidbody (kinematic or not) on at least one side, as on a mobile engine. Shapes follow the
// Transform's lossy scale. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

#include <memory>

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderState;

class Collider : public Component {
 public:
  enum class Shape { Box, Sphere, Capsule };

  Collider();
  ~Collider() override;

  bool isTrigger = false;

  /// The Rigidbody this collider moves with: the nearest one on its object or an ancestor, when
  /// that one is enabled and active; else nullptr.
  Rigidbody* attachedRigidbody() const;
  /// World-space box around the shape; empty (zero size at the object's position) while the
  /// collider is not in the world (disabled or inactive).
  Bounds bounds() const;

  virtual Shape shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  ENGINE_CLASS_NAME("Engine.Collider")

 private:
  friend class PhysicsWorld;
  std::unique_ptr<ColliderState> _state;
};

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();

  Shape shape() const override { return Shape::Box; }
  ENGINE_CLASS_NAME("Engine.BoxCollider")
};

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;

  Shape shape() const override { return Shape::Sphere; }
  ENGINE_CLASS_NAME("Engine.SphereCollider")
};

class CapsuleCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;    ///< end to end, caps included
  int32_t direction = 1;  ///< axis of the height: 0 X, 1 Y, 2 Z

  Shape shape() const override { return Shape::Capsule; }
  ENGINE_CLASS_NAME("Engine.CapsuleCollider")
};

}  // namespace engine
