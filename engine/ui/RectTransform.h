// RectTransform: the placement of a UI object, a rectangle laid out inside its parent's rectangle.
// The rectangle's size follows the anchors (fractions of the parent rectangle, anchorMin..anchorMax)
// plus sizeDelta; the pivot (a fraction of the own rectangle) sits at anchoredPosition from the
// anchors' reference point. Rotation and scale are the Transform's local ones. The local position
// stays the source of truth (so Transform tweens and SetParent work unchanged); changing size,
// anchors or pivot keeps the anchored positions of this node and of its RectTransform descendants.
// Under a screen-space overlay canvas world units are screen pixels, (0,0) at the bottom left.
// Main thread only; owned by its GameObject like any Transform.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Transform.h"
#include "engine/math/Geometry.h"

#include <array>

namespace engine {

class Camera;

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  /// Creates an object with a RectTransform on the layer "UI", as a child of `parent` (local
  /// values kept) or at the scene root.
  static RectTransform* Create(std::string name, Transform* parent = nullptr);

  Vector2 anchorMin() const { return _anchorMin; }
  void set_anchorMin(const Vector2& v);
  Vector2 anchorMax() const { return _anchorMax; }
  void set_anchorMax(const Vector2& v);
  Vector2 pivot() const { return _pivot; }
  void set_pivot(const Vector2& v);
  Vector2 sizeDelta() const { return _sizeDelta; }
  void set_sizeDelta(const Vector2& v);
  /// Position of the pivot relative to the anchors' reference point, in the parent's units.
  Vector2 anchoredPosition() const;
  void set_anchoredPosition(const Vector2& v);
  Vector3 anchoredPosition3D() const;
  void set_anchoredPosition3D(const Vector3& v);
  /// Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const { return anchoredPosition() - Vector2(_sizeDelta * _pivot); }
  void set_offsetMin(const Vector2& v);
  Vector2 offsetMax() const { return anchoredPosition() + Vector2(_sizeDelta * (Vector2::one() - _pivot)); }
  void set_offsetMax(const Vector2& v);
  /// Sets the size along an axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// The rectangle in local space (the pivot at the origin).
  Rect rect() const;
  /// Corners in local space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  /// Corners in world space, same order. Under an overlay canvas these are screen pixels.
  std::array<Vector3, 4> GetWorldCorners() const;
  /// Axis-aligned bounds of the world corners (x, y only).
  Rect worldRect() const;

  ENGINE_CLASS_NAME("Engine.UI.RectTransform")

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference() const;
  template <class Fn>
  void ChangeGeometry(Fn&& change);

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100.0f, 100.0f};
};

/// Screen-to-rectangle helpers. `camera` is the event camera of the canvas: nullptr for a
/// screen-space overlay canvas (screen pixels are world units there).
namespace RectTransformUtility {
/// The point of the rectangle's plane under `screenPoint`, in the rectangle's local space.
/// False when the plane cannot be hit (edge-on, or behind the camera).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint, const Camera* camera,
                                        Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint, const Camera* camera);
/// A world point to screen pixels (identity x, y under an overlay canvas).
Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
}  // namespace RectTransformUtility

}  // namespace engine
