// TabView: a tab on a toggle, coloured _selectedColor / _selectedTextColor while on and
// _blockedColor / _blockedTextColor while off. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string_view>

namespace Tramwick::UI {

// Colours change in Show alone, reached from the toggle's event or, when there is no toggle,
// straight from TurnOn.
class TabView : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Tramwick.UI.TabView")

  engine::Ref<engine::Image> _background;  ///< editable
  engine::Ref<engine::Text> _text;         ///< editable
  // The defaults are black text on white while on, and white text on an opaque 60% grey while off.
  engine::Color _selectedColor = engine::Color::white(), _selectedTextColor = engine::Color::black();
  engine::Color _blockedColor = engine::Color(0.6f, 0.6f, 0.6f, 1.0f), _blockedTextColor = engine::Color::white();

  void Awake() override {
    _toggle = GetComponent<engine::Toggle>();
    if (_toggle) _toggle->onValueChanged.AddListener([this](bool on) { Show(on); });
  }
  void TurnOn(bool value) {
    if (_toggle) _toggle->set_isOn(value);
    else Show(value);
  }

 private:
  void Show(bool on) {
    if (_background) _background->set_color(on ? _selectedColor : _blockedColor);
    if (_text) _text->set_color(on ? _selectedTextColor : _blockedTextColor);
  }
  // Filled in Awake from the same object; while it is empty, TurnOn colours the tab directly.
  engine::Ref<engine::Toggle> _toggle;
};

}  // namespace Tramwick::UI
