// InitializeGameCheatsCommand: last in the game's start sequence. Without a connected cheat
// service (a release build) it does nothing. Otherwise it hands the service the game context's
// injection binder (so the game's cheat classes reach game services), registers the cheats of
// the context "game" and shows them on the cheat screen. Main thread only.
#pragma once

#include "ZarvoApp.Cheats/Api/ICheatService.h"
#include "engine/inject/Command.h"

namespace Game::Core::Public {

class InitializeGameCheatsCommand : public engine::inject::Command {
 public:
  static constexpr const char* CONTEXT_KEY = "game";
  engine::inject::Inject<ZarvoApp::Cheats::Api::ICheatService> Service{this, engine::inject::Optional};
  engine::inject::Inject<ZarvoApp::Cheats::Api::IMainCheatView> CheatView{this, engine::inject::Optional};
  void Execute() override;
};

/// Undoes InitializeGameCheatsCommand when the game context goes: unregisters the context
/// "game" and takes its pages off the cheat screen. Nothing without a connected cheat service.
class ReleaseGameCheatsCommand : public engine::inject::Command {
 public:
  engine::inject::Inject<ZarvoApp::Cheats::Api::ICheatService> Service{this, engine::inject::Optional};
  engine::inject::Inject<ZarvoApp::Cheats::Api::IMainCheatView> CheatView{this, engine::inject::Optional};
  void Execute() override;
};

}  // namespace Game::Core::Public
