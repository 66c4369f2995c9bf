// LabledButtonView: a button with a label; SetAction replaces its click listeners by the action
// and the press animation. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/inject/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/UI/PressAnimation.h"

#include <functional>
#include <string>
#include <string_view>

namespace Tramwick::UI {

class LabledButtonView : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("Tramwick.UI.LabledButtonView")

  engine::Ref<engine::Text> _label;     ///< editable
  engine::Ref<engine::Button> _button;  ///< editable

  void Awake() override {
    View::Awake();
    if (!_button) _button = GetComponent<engine::Button>();
  }
  void SetLabel(const std::string& text) {
    if (_label) _label->set_text(text);
  }
  void SetAction(std::function<void()> action) {
    if (!_button) return;
    _button->onClick.RemoveAllListeners();
    _button->onClick.AddListener([this, action = std::move(action)] {
      if (action) action();
      if (_button) PlayPressAnimation(_button->transform(), 0.85f);
    });
  }
  void AddListener(std::function<void()> action) {
    if (_button) _button->onClick.AddListener(std::move(action));
  }
};

}  // namespace Tramwick::UI
