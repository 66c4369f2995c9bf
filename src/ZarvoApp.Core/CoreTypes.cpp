#include "ZarvoApp.Core/CoreTypes.h"

#include "Game.Core.Public/GameLoopUpdateManager.h"
#include "Game.Core.Public/GameRoot.h"
#include "Game.Core.Public/UI/Buttons/SaveBtn.h"
#include "Game.Core.Public/UI/Buttons/SessionLength.h"
#include "ZarvoApp.Core/AppRoot.h"
#include "ZarvoApp.DataSaving/Api/SaveTypes.h"
#include "ZarvoApp.EngineBridge/Impl/EngineEventRelay.h"
#include "ZarvoApp.Utils/DebugView.h"
#include "engine/data/TypeRegistry.h"

namespace ZarvoApp::Core {

void RegisterCoreTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<AppRoot>(AppRoot::FULL_NAME);
  TypeRegistry::Component<Game::Core::Public::GameRoot>(Game::Core::Public::GameRoot::FULL_NAME);
  TypeRegistry::Component<Game::Core::Public::GameLoopUpdateManager>(Game::Core::Public::GameLoopUpdateManager::FULL_NAME);
  TypeRegistry::Component<EngineBridge::Impl::EngineEventRelay>(EngineBridge::Impl::EngineEventRelay::FULL_NAME);
  TypeRegistry::Component<Utils::DebugView>(Utils::DebugView::FULL_NAME);
  TypeRegistry::Component<Game::Core::Public::UI::Buttons::SaveBtn>(Game::Core::Public::UI::Buttons::SaveBtn::FULL_NAME);

  using Game::Core::Public::UI::Buttons::SessionLength;
  TypeRegistry::Struct<SessionLength>(SessionLength::FULL_NAME).Field("Length", &SessionLength::Length);
  DataSaving::Api::SaveTypes::Register<SessionLength>(SessionLength::MODULE);
}

}  // namespace ZarvoApp::Core
