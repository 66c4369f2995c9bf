/*
 * Links a Button's click to the Close of the nearest window view above it, from Start until
 * OnDestroy.
 */
#include "ZarvoApp.WindowSystem/Api/WindowCloseButton.h"

#include "ZarvoApp.WindowSystem/Api/BaseWindowView.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace ZarvoApp::WindowSystem::Api {

void WindowCloseButton::Start() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Debug::LogWarning(std::string(kShortName) + ".Start: no Button on " + gameObject()->name());
    return;
  }
  _listener = button->onClick.AddListener([this] {
    // The window is looked up at each click, and a button outside any window does nothing.
    if (auto* window = GetComponentInParent<BaseWindowView>()) window->Close();
  });
}

void WindowCloseButton::OnDestroy() {
  // A zero id means Start attached no listener, so there is nothing to remove.
  if (auto* button = GetComponent<engine::Button>(); button && _listener) button->onClick.RemoveListener(_listener);
}

}  // namespace ZarvoApp::WindowSystem::Api
