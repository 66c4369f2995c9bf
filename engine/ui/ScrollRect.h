// ScrollRect: drags `content` inside `viewport` (default: its own rectangle) horizontally and/or
// vertically. Clamped keeps the content inside the viewport; Elastic lets it overshoot while
// dragged and springs back; Unrestricted never limits. After a drag the content glides on with
// inertia. Normalised positions run 0..1 (vertical 1 = top). Unscaled time. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/math/Geometry.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        ///< [Units: s] spring-back time
  bool inertia = true;
  float decelerationRate = 0.135f; ///< velocity kept per second
  float scrollSensitivity = 1.0f;
  Event<Vector2> onValueChanged;

  Vector2 velocity() const { return _velocity; }
  void set_velocity(const Vector2& v) { _velocity = v; }
  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void set_normalizedPosition(const Vector2& v);
  float horizontalNormalizedPosition() const;
  void set_horizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
  float verticalNormalizedPosition() const;
  void set_verticalNormalizedPosition(float v) { SetNormalized(v, 1); }
  void StopMovement() { _velocity = {}; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void LateUpdate() override;
  ENGINE_CLASS_NAME("Engine.UI.ScrollRect")

 private:
  RectTransform* ViewRect() const;
  /// Content bounds in the viewport's local space.
  Rect ContentBounds() const;
  Vector2 CalculateOffset(const Vector2& delta) const;
  void SetContentAnchoredPosition(Vector2 p);
  float NormalizedOf(int axis) const;
  void SetNormalized(float v, int axis);

  Vector2 _velocity;
  bool _dragging = false;
  Vector2 _pointerStart;
  Vector2 _contentStart;
  Vector2 _prevPosition;
};

}  // namespace engine
