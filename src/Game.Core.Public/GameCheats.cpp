/*
 * Declares one developer cheat page as a table and supplies the method its single entry runs. The
 * table holds a pointer to the member function, so running the entry takes a GameCheats instance
 * as well.
 */
#include "Game.Core.Public/GameCheats.h"

#include "engine/core/Debug.h"

namespace Game::Core::Public {

using namespace ZarvoApp::Cheats::Api;

const CheatClassDeclaration& GameCheats::Declaration() {
  // Built on the first call and shared by reference afterwards. The "game" context is the same
  // text as InitializeGameCheatsCommand::CONTEXT_KEY, the key used to register and unregister
  // these cheats, so change both together.
  static const CheatClassDeclaration table = CheatTable<GameCheats>("GameCheats")
                                                 .Class(CheatClass("Game Cheats Test"))
                                                 .Context("game")
                                                 .Method(&GameCheats::DebugLog, "DebugLog")
                                                 .Entry(CheatMethod("coins_add", "Debug Log", CheatMethodTypes::Operation))
                                                 .Group(CheatGroup("group", "Group"))
                                                 .Order(10)
                                                 .Build();
  return table;
}

void GameCheats::DebugLog() { engine::Debug::Log("Test project cheat"); }

}  // namespace Game::Core::Public
