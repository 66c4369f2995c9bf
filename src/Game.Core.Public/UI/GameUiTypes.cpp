/*
 * Registers the sample window types with the engine's type registry, each under its class's
 * kFullName. RegisterGameCoreTypes registers the same types without passing a name, and also
 * covers the game root, update loop and save types. Fields chained to a registration are the ones
 * data can set.
 */
#include "Game.Core.Public/UI/GameUiTypes.h"

#include "Game.Core.Public/UI/Buttons/OpenWindowButtons.h"
#include "Game.Core.Public/UI/SimplePopupAnimation.h"
#include "Game.Core.Public/UI/SimpleWindowContainers.h"
#include "Game.Core.Public/UI/SimpleWindowShading.h"
#include "Game.Core.Public/UI/SimpleWindows.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace Game::Core::Public::UI {

void RegisterGameUiTypes() {
  using engine::TypeRegistry;
  // The full name is passed explicitly here, so the entry's name follows the class's own constant.
  // The field's registered name leaves out the member's trailing underscore.
  TypeRegistry::Component<SimplePopup>(std::string(SimplePopup::kFullName))
      .Field("AllowDuplicateInQueue", &SimplePopup::AllowDuplicateInQueue_);
  TypeRegistry::Component<AnotherSimplePopup>(std::string(AnotherSimplePopup::kFullName));
  TypeRegistry::Component<SimpleWindow>(std::string(SimpleWindow::kFullName));
  // The two containers use the same field name but have different defaults, Popup here and Window
  // in the next one.
  TypeRegistry::Component<SimplePopupContainer>(std::string(SimplePopupContainer::kFullName))
      .Field("_windowLayer", &SimplePopupContainer::_windowLayer);
  TypeRegistry::Component<SimpleWindowContainer>(std::string(SimpleWindowContainer::kFullName))
      .Field("_windowLayer", &SimpleWindowContainer::_windowLayer);
  // Both are references to scene objects. SimpleWindowShading checks each before use, so either
  // may be left unset.
  TypeRegistry::Component<SimpleWindowShading>(std::string(SimpleWindowShading::kFullName))
      .Field("_blocker", &SimpleWindowShading::_blocker)
      .Field("_shade", &SimpleWindowShading::_shade);
  // The types from here on have no fields to set from data.
  TypeRegistry::Component<SimplePopupAnimation>(std::string(SimplePopupAnimation::kFullName));
  TypeRegistry::Component<Buttons::OpenPopupBtn>(std::string(Buttons::OpenPopupBtn::kFullName));
  TypeRegistry::Component<Buttons::OpenWindowBtn>(std::string(Buttons::OpenWindowBtn::kFullName));
  TypeRegistry::Component<Buttons::OpenAnotherPopupBtn>(std::string(Buttons::OpenAnotherPopupBtn::kFullName));
}

}  // namespace Game::Core::Public::UI
