/*
 * Adds the cheat pages of one context and later removes them, with both commands using the same
 * key so that they cover the same set.
 */
#include "Game.Core.Public/InitializeGameCheatsCommand.h"

#include "ZarvoApp.Cheats/Binding/ExtendedCheatService.h"

namespace Game::Core::Public {

void InitializeGameCheatsCommand::Execute() {
  // The cast gives null both for an absent service and for one of another type, so one check
  // covers both.
  auto* service = dynamic_cast<ZarvoApp::Cheats::Binding::ExtendedCheatService*>(Service.get());
  if (!service) return;
  // Set before registering, so the binder is already in place when the cheat classes are taken in.
  service->SetInjectionBinder(&injectionBinder());
  auto cheats = service->RegisterCheats(std::string(CONTEXT_KEY));
  if (CheatView) CheatView->DisplayCheats(cheats);
}

void ReleaseGameCheatsCommand::Execute() {
  if (!Service) return;
  auto removed = Service->UnregisterCheats(std::string(InitializeGameCheatsCommand::CONTEXT_KEY));
  if (CheatView) CheatView->HideCheats(removed);
}

}  // namespace Game::Core::Public
