/*
 * Registers the scene components and the saved session record with the type registry in a single
 * pass, tying string keys to data members through member pointers. Key and member name are
 * independent, so a C++ rename leaves the key as it is, while a changed key no longer matches data
 * written under the old one. Types without a Field call expose nothing of their own here.
 */
#include "Game.Core.Public/GameCoreTypes.h"

#include "Game.Core.Public/GameRoot.h"
#include "Game.Core.Public/UI/Buttons/OpenWindowButtons.h"
#include "Game.Core.Public/UI/Buttons/SaveBtn.h"
#include "Game.Core.Public/UI/Buttons/SessionLength.h"
#include "Game.Core.Public/UI/DevelopmentOnly.h"
#include "Game.Core.Public/UI/SimplePopupAnimation.h"
#include "Game.Core.Public/UI/SimpleWindowContainers.h"
#include "Game.Core.Public/UI/SimpleWindowShading.h"
#include "Game.Core.Public/UI/SimpleWindows.h"
#include "ZarvoApp.DataSaving/Api/SaveTypes.h"
#include "engine/data/TypeFields.h"
#include "engine/ui/CanvasGroup.h"

namespace Game::Core::Public {

void RegisterGameCoreTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<GameRoot>();
  TypeRegistry::Component<UI::Buttons::SaveBtn>();

  using UI::Buttons::SessionLength;
  // A plain record rather than a component, so it goes in through Struct; a 90 second session is
  // saved as {"Length": 90}.
  TypeRegistry::Struct<SessionLength>().Field("Length", &SessionLength::Length);
  ZarvoApp::DataSaving::Api::SaveTypes::Register<SessionLength>("Game.Core.Public");

  using namespace UI;
  // The key has no trailing underscore; the member needs one because AllowDuplicateInQueue is
  // already the name of the override that returns it.
  TypeRegistry::Component<SimplePopup>()
      .Field("AllowDuplicateInQueue", &SimplePopup::AllowDuplicateInQueue_);
  TypeRegistry::Component<AnotherSimplePopup>();
  TypeRegistry::Component<SimpleWindow>();
  TypeRegistry::Component<SimplePopupContainer>()
      .Field("_windowLayer", &SimplePopupContainer::_windowLayer);
  TypeRegistry::Component<SimpleWindowContainer>()
      .Field("_windowLayer", &SimpleWindowContainer::_windowLayer);
  TypeRegistry::Component<SimpleWindowShading>()
      .Field("_blocker", &SimpleWindowShading::_blocker)
      .Field("_shade", &SimpleWindowShading::_shade);
  TypeRegistry::Component<SimplePopupAnimation>();
  TypeRegistry::Component<DevelopmentOnly>();
  TypeRegistry::Component<Buttons::OpenPopupBtn>();
  TypeRegistry::Component<Buttons::OpenWindowBtn>();
  TypeRegistry::Component<Buttons::OpenAnotherPopupBtn>();
}

}  // namespace Game::Core::Public
