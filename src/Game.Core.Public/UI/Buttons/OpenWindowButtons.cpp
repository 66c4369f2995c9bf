/*
 * Turns a click on a UI button into a request to open a window. The base class handles the
 * listener and the dispatch, while the subclasses supply the window type and queue mode.
 */
#include "Game.Core.Public/UI/Buttons/OpenWindowButtons.h"

#include "Game.Core.Public/UI/SimpleWindows.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Game::Core::Public::UI::Buttons {

void OpenWindowButtonBase::Start() {
  View::Start();
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    // Without a Button the component stays but never listens, and _listener keeps its 0.
    engine::Debug::LogWarning(std::string(TypeName()) + ".Start: no Button on " + gameObject()->name());
    return;
  }
  _listener = button->onClick.AddListener([this] { Open(); });
}

void OpenWindowButtonBase::OnDestroy() {
  View::OnDestroy();
  // The listener captures this, so it must go before the component does. The Button is looked up
  // again because it may be absent, and a 0 in _listener means nothing was added.
  if (auto* button = GetComponent<engine::Button>(); button && _listener) button->onClick.RemoveListener(_listener);
}

void OpenWindowButtonBase::Open() {
  if (!OpenSignal) return;
  // Both virtual calls are made at click time, so a subclass may vary its answer between clicks.
  OpenSignal->Dispatch(std::make_shared<WS::OpenWindowRequest>(RequestType(), RequestQueueType(), WS::AnimationTypes::None));
}

WS::WindowType OpenPopupBtn::RequestType() const { return WS::WindowTypeOf<SimplePopup>(); }
WS::WindowType OpenWindowBtn::RequestType() const { return WS::WindowTypeOf<SimpleWindow>(); }
WS::WindowType OpenAnotherPopupBtn::RequestType() const { return WS::WindowTypeOf<AnotherSimplePopup>(); }

}  // namespace Game::Core::Public::UI::Buttons
