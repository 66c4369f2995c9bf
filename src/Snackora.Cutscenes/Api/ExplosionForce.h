// ExplosionForce: the props of the unlucky customer's tray. Their bodies rest kinematic and
// without gravity until AddExplosion throws them apart from `_explosionPos` (upward modifier 3);
// ResetProps puts them back where they were created, at rest. A scene component. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

namespace Customer_Fall {

struct PropPos {
  engine::Vector3 Position;     ///< local to the parent
  engine::Quaternion Rotation;  ///< local to the parent
};

class ExplosionForce : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Customer_Fall.ExplosionForce")
  static constexpr float UPWARDS_MODIFIER = 3.0f;

  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
  engine::Ref<engine::Transform> _explosionPos;
  float _explosionRadius = 1.0f;  ///< [Units: m]
  float _power = 300.0f;

  /// Every body uses gravity exactly when `value`, and is kinematic exactly when not.
  void ActivateGravity(bool value);
  void AddExplosion();
  void ResetProps();
  /// Records every body's local placement.
  void GetPropsTransforms();

  void Awake() override;
  void Start() override;

 private:
  std::vector<PropPos> _propsTransforms;
};

}  // namespace Customer_Fall
