// UpgradeWindowCloseButton: the close control of the upgrade window: a click on the button of its
// object deactivates the window's object (which deselects the chosen object and lets the next area
// open the window). Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <string_view>

namespace Tramwick::UI {

class UpgradeWindowCloseButton : public engine::Component {
 public:
  ENGINE_CLASS_NAME("Tramwick.UI.UpgradeWindowCloseButton")

  engine::Ref<engine::GameObject> _window;  ///< editable: the window's object

  void Awake() override {
    if (auto* b = GetComponent<engine::Button>()) b->onClick.AddListener([this] { Close(); });
  }
  void Close() {
    if (_window) _window->SetActive(false);
  }
};

}  // namespace Tramwick::UI
