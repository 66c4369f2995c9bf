// Slider: a value between minValue and maxValue set by dragging over the handle's (or the
// fill's) parent rectangle or in code. The fill rectangle's anchors (or a filled Image's
// fillAmount) and the handle's anchors follow the normalised value. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  Event<float> onValueChanged;

  float minValue() const { return _minValue; }
  void set_minValue(float v);
  float maxValue() const { return _maxValue; }
  void set_maxValue(float v);
  bool wholeNumbers() const { return _wholeNumbers; }
  void set_wholeNumbers(bool v);
  float value() const { return _value; }
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void set_normalizedValue(float v) { set_value(_minValue + (_maxValue - _minValue) * v); }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnEnable() override;
  ENGINE_CLASS_NAME("Engine.UI.Slider")

 private:
  friend void RegisterUiTypes();
  void Set(float v, bool sendCallback);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  bool reverse() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

  float _minValue = 0.0f;
  float _maxValue = 1.0f;
  bool _wholeNumbers = false;
  float _value = 0.0f;
};

}  // namespace engine
