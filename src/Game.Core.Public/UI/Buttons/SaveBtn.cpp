#include "Game.Core.Public/UI/Buttons/SaveBtn.h"

#include "Game.Core.Public/UI/Buttons/SessionLength.h"
#include "engine/core/Time.h"

namespace Game::Core::Public::UI::Buttons {

void SaveBtn::Start() {
  View::Start();
  // [ui] GetComponent<engine::Button>()->onClick.AddListener([this] { OnClick(); }); once the UI
  // toolkit's Button exists.
}

void SaveBtn::OnClick() {
  if (!Save) return;
  auto record = std::make_shared<SessionLength>();
  record->Length = engine::Time::realtimeSinceStartup();
  Save->Dispatch(record);
}

}  // namespace Game::Core::Public::UI::Buttons
