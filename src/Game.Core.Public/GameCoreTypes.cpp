#include "Game.Core.Public/GameCoreTypes.h"

#include "Game.Core.Public/GameLoopUpdateManager.h"
#include "Game.Core.Public/GameRoot.h"
#include "Game.Core.Public/UI/Buttons/OpenWindowButtons.h"
#include "Game.Core.Public/UI/Buttons/SaveBtn.h"
#include "Game.Core.Public/UI/Buttons/SessionLength.h"
#include "Game.Core.Public/UI/SimplePopupAnimation.h"
#include "Game.Core.Public/UI/SimpleWindowContainers.h"
#include "Game.Core.Public/UI/SimpleWindowShading.h"
#include "Game.Core.Public/UI/SimpleWindows.h"
#include "ZarvoApp.DataSaving/Api/SaveTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace Game::Core::Public {

void RegisterGameCoreTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<GameRoot>(GameRoot::FULL_NAME);
  TypeRegistry::Component<GameLoopUpdateManager>(GameLoopUpdateManager::FULL_NAME);
  TypeRegistry::Component<UI::Buttons::SaveBtn>(UI::Buttons::SaveBtn::FULL_NAME);

  using UI::Buttons::SessionLength;
  TypeRegistry::Struct<SessionLength>(SessionLength::FULL_NAME).Field("Length", &SessionLength::Length);
  ZarvoApp::DataSaving::Api::SaveTypes::Register<SessionLength>(SessionLength::MODULE);

  using namespace UI;
  TypeRegistry::Component<SimplePopup>(std::string(SimplePopup::kFullName))
      .Field("AllowDuplicateInQueue", &SimplePopup::AllowDuplicateInQueue_);
  TypeRegistry::Component<AnotherSimplePopup>(std::string(AnotherSimplePopup::kFullName));
  TypeRegistry::Component<SimpleWindow>(std::string(SimpleWindow::kFullName));
  TypeRegistry::Component<SimplePopupContainer>(std::string(SimplePopupContainer::kFullName))
      .Field("_windowLayer", &SimplePopupContainer::_windowLayer);
  TypeRegistry::Component<SimpleWindowContainer>(std::string(SimpleWindowContainer::kFullName))
      .Field("_windowLayer", &SimpleWindowContainer::_windowLayer);
  TypeRegistry::Component<SimpleWindowShading>(std::string(SimpleWindowShading::kFullName))
      .Field("_blocker", &SimpleWindowShading::_blocker)
      .Field("_shade", &SimpleWindowShading::_shade);
  TypeRegistry::Component<SimplePopupAnimation>(std::string(SimplePopupAnimation::kFullName));
  TypeRegistry::Component<Buttons::OpenPopupBtn>(std::string(Buttons::OpenPopupBtn::kFullName));
  TypeRegistry::Component<Buttons::OpenWindowBtn>(std::string(Buttons::OpenWindowBtn::kFullName));
  TypeRegistry::Component<Buttons::OpenAnotherPopupBtn>(std::string(Buttons::OpenAnotherPopupBtn::kFullName));
}

}  // namespace Game::Core::Public
