/*
 * Finishes the start sequence by restoring saved data, then opening the game to its views. A
 * failed load is only logged, and the start goes on.
 */
#include "Game.Core.Public/StartGameCommand.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

namespace Game::Core::Public {

using UI::Buttons::SessionLength;

void StartGameCommand::Execute() {
  engine::Debug::Log("Project is running. Loading data...");
  auto last = std::make_shared<SessionLength>();
  // Loads into a separate record, so a failed load leaves the shared Data as it was.
  if (Service->Load(SessionLength::PATH, last, false) && last) {
    Data->Length = last->Length;
    engine::Debug::Log("Last session length is " + engine::Str::ToString(last->Length));
  } else {
    engine::Debug::Log("Couldn't load last session length!");
  }
  // The state turns true before the loading screen is told to hide.
  State->Initialize();
  HideLoading->Dispatch();
}

}  // namespace Game::Core::Public
