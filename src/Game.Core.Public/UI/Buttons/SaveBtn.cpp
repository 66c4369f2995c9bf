/*
 * Saves the running session's length whenever its button is clicked. The length goes out in a new
 * record, and the SessionLength shared through injection, which StartGameCommand fills, is not
 * changed here.
 */
#include "Game.Core.Public/UI/Buttons/SaveBtn.h"

#include "Game.Core.Public/UI/Buttons/SessionLength.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace Game::Core::Public::UI::Buttons {

void SaveBtn::Start() {
  View::Start();
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnClick(); });
  else engine::Debug::LogWarning(std::string(kShortName) + ".Start: no button on '" + gameObject()->name() + "'; nothing to listen to.");
}

void SaveBtn::OnClick() {
  // With no signal injected, a click does nothing.
  if (!Save) return;
  auto record = std::make_shared<SessionLength>();
  // Time is counted from the app's start, not from the previous save: clicks at 60 s and 90 s
  // store 60 and 90, not 60 and 30.
  record->Length = engine::Time::realtimeSinceStartup();
  Save->Dispatch(record);
}

}  // namespace Game::Core::Public::UI::Buttons
