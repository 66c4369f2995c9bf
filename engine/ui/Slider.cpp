/*
 * Pointer input and assignments from code both end in Set, which clamps the value, stores it,
 * moves the visuals and then raises onValueChanged. UpdateDrag turns a pointer position into a
 * fraction of the container, while UpdateVisuals goes the other way, from value to anchors. That
 * fraction depends on the range as well as the value, so the range setters also redraw.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::set_minValue(float v) {
  _minValue = v;
  Set(_value, true);
  UpdateVisuals();
}
void Slider::set_maxValue(float v) {
  _maxValue = v;
  Set(_value, true);
  // Set returns early when the value still fits, yet its fraction has moved: 5 is 0.5 of 0..10 but
  // 0.25 of 0..20.
  UpdateVisuals();
}
void Slider::set_wholeNumbers(bool v) {
  _wholeNumbers = v;
  Set(_value, true);
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
  v = std::clamp(v, lo, hi);
  if (_wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  if (_maxValue == _minValue) return 0.0f;
  return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::Set(float v, bool sendCallback) {
  float c = ClampValue(v);
  // Compared after clamping, so dragging past an end raises no repeated events, and a handler may
  // write the same value back without recursing.
  if (c == _value) return;
  _value = c;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* fill = fillRect.get()) {
    auto* img = fill->gameObject()->GetComponent<Image>();
    Vector2 mn{0, 0}, mx{1, 1};
    if (img && img->type == Image::Type::Filled) {
      img->set_fillAmount(n);
    } else if (reverse()) {
      mn[a] = 1.0f - n;
    } else {
      mx[a] = n;
    }
    fill->set_anchorMin(mn);
    fill->set_anchorMax(mx);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 mn = handle->anchorMin(), mx = handle->anchorMax();
    // Equal anchors pin the handle to a point; a reversed slider at n = 0.25 puts it at 0.75.
    mn[a] = mx[a] = reverse() ? 1.0f - n : n;
    handle->set_anchorMin(mn);
    handle->set_anchorMax(mx);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* container = nullptr;
  if (RectTransform* h = handleRect.get()) container = dynamic_cast<RectTransform*>(h->parent());
  if (!container)
    if (RectTransform* f = fillRect.get()) container = dynamic_cast<RectTransform*>(f->parent());
  if (!container) return;
  Rect r = container->rect();
  int a = axis();
  float size = a == 0 ? r.width : r.height;
  if (size <= 0.0f) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, e.position, e.pressEventCamera(), local)) return;
  float offset = (a == 0 ? local.x - r.x : local.y - r.y) / size;
  float n = std::clamp(offset, 0.0f, 1.0f);
  set_normalizedValue(reverse() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsActive() && IsInteractable() && e.button == PointerEventData::InputButton::Left) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsActive() && IsInteractable() && e.button == PointerEventData::InputButton::Left) UpdateDrag(e);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Assigned directly, not through Set, so enabling the slider raises no onValueChanged.
  _value = ClampValue(_value);
  UpdateVisuals();
}

}  // namespace engine
