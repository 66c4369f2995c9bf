// Transform: placement of a GameObject and its place in the hierarchy. Every GameObject has
// exactly one (a RectTransform for UI objects), created with it and destroyed with it.
// World values are computed from the parent chain on demand and cached until a change.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Transform : public Component {
 public:
  Transform() = default;

  Transform* parent() const { return _parent; }
  Transform* root();
  int32_t childCount() const { return static_cast<int32_t>(_children.size()); }
  Transform* GetChild(int32_t index) const;
  const std::vector<Transform*>& children() const { return _children; }
  /// Child by name, or by a slash-separated path of names ("Panel/Button").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  /// Re-parents (nullptr: scene root). With `worldPositionStays` the world placement is kept;
  /// without it the local values are kept. Moves the subtree into the parent's scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  void SetSiblingIndex(int32_t index);
  int32_t GetSiblingIndex() const;

  Vector3 localPosition() const { return _localPosition; }
  void set_localPosition(const Vector3& p);
  Quaternion localRotation() const { return _localRotation; }
  void set_localRotation(const Quaternion& q);
  Vector3 localScale() const { return _localScale; }
  void set_localScale(const Vector3& s);
  Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
  void set_localEulerAngles(const Vector3& e) { set_localRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void set_position(const Vector3& p);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void set_forward(const Vector3& f) { set_rotation(Quaternion::LookRotation(f)); }

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

  void Translate(const Vector3& delta, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform* target) { LookAt(target->position()); }

  ENGINE_CLASS_NAME("Engine.Transform")

  /// The "changed since the last sync" mark of systems that mirror world placements (the
  /// physics world): brings the world matrix up to date and returns a number that stays the
  /// same until this node's world placement may have changed (its local values, an ancestor's,
  /// its parent, its scale). A system keeps the number of its last sync and skips the node while
  /// it is unchanged; numbers are unique across all transforms of the process.
  uint64_t SyncStamp() const {
    localToWorldMatrix();
    return _changeStamp;
  }

  /// Raised when the placement of this node or an ancestor changes while its world matrix is
  /// up to date (dirty propagation: further changes before it is read again raise nothing).
  virtual void OnTransformChanged() {}
  /// Called on this node after its parent changed.
  virtual void OnTransformParentChanged() {}

 protected:
  void MarkDirty();
  /// MarkDirty also when this node is dirty already (its descendants may not be: a replaced
  /// Transform starts dirty under children computed from the one it replaces).
  void MarkTreeDirty();

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Scene;

  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::one();
  mutable glm::mat4 _world{1.0f};
  mutable bool _worldDirty = true;
  /// Renewed by every dirty walk that reaches this node. A node is clean once SyncStamp returns,
  /// and a clean node turns dirty only through such a walk, so no change after a sync is missed.
  uint64_t _changeStamp = NextStamp();
  static uint64_t NextStamp();
};

}  // namespace engine
