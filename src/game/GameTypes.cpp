/*
 * Runs the modules' registration functions one after another and registers the two sound
 * components itself. The result is the content of the type registry, by which scenes, templates
 * and assets can name these types. A further module needs both its header here and its call in
 * RegisterGameTypes.
 */
#include "game/GameTypes.h"
#include "game/GameSounds.h"
#include "game/SoundToggle.h"
#include "Snackora.Guidance/GuidanceTypes.h"

#include "game/GameCheatClasses.h"

#include "Core.SDKBundleLite/SDKBundleLiteTypes.h"
#include "Economics/EconomicsTypes.h"
#include "Game.Core.Loop/LoopTypes.h"
#include "Game.Core.Public/GameCoreTypes.h"
#include "Snackora.AI/AITypes.h"
#include "Snackora.Area/AreaTypes.h"
#include "Snackora.Cutscenes/CutscenesTypes.h"
#include "Snackora.Economy/EconomyTypes.h"
#include "Snackora.UI/UITypes.h"
#include "Tramwick.Cutscene/CutsceneTypes.h"
#include "Tramwick.Economics/EconomicsTypes.h"
#include "Tramwick.Upgrades/UpgradesTypes.h"
#include "ZarvoApp.Balance.UpgradableView/UpgradableViewTypes.h"
#include "UI_old.Currency/CurrencyViewTypes.h"
#include "ZarvoApp.AreaSystem/AreaSystemTypes.h"
#include "ZarvoApp.Balance/BalanceTypes.h"
#include "ZarvoApp.Cheats/CheatsTypes.h"
#include "ZarvoApp.Core/CoreTypes.h"
#include "ZarvoApp.EngineBridge/EngineBridgeTypes.h"
#include "ZarvoApp.LoadingScreen/LoadingScreenTypes.h"
#include "ZarvoApp.TopDownCamera/TopDownCameraTypes.h"
#include "ZarvoApp.UI.ExtendedButton/ExtendedButtonTypes.h"
#include "ZarvoApp.Utils/UtilsTypes.h"
#include "ZarvoApp.WindowSystem/WindowSystemTypes.h"
#include "engine/data/TypeFields.h"
#include "game/SimulationOverlay.h"
#include "game/UI/UpgradeWindowTypes.h"

namespace snackora {

// The order of the calls is part of the contract: a module that builds on another's types belongs
// below it.
void RegisterGameTypes() {
  ZarvoApp::Core::RegisterCoreTypes();
  ZarvoApp::EngineBridge::RegisterEngineBridgeTypes();
  ZarvoApp::Utils::RegisterUtilsTypes();
  ZarvoApp::WindowSystem::RegisterWindowSystemTypes();
  ZarvoApp::LoadingScreen::RegisterLoadingScreenTypes();
  ZarvoApp::UI::ExtendedButton::RegisterExtendedButtonTypes();
  Game::Core::Public::RegisterGameCoreTypes();
  Game::Core::Public::RegisterLoopTypes();
  ZarvoApp::Balance::RegisterBalanceTypes();
  ZarvoApp::TopDownCamera::RegisterTopDownCameraTypes();
  // Three economy modules register separately: this one, the global Economics and
  // Snackora::Economy. The leading :: on the global one makes its lookup start outside the
  // namespace snackora.
  Tramwick::Economics::RegisterEconomicsTypes();
  ZarvoApp::Balance::UpgradableView::RegisterUpgradableViewTypes();
  Tramwick::Upgrades::RegisterUpgradesTypes();
  Tramwick::UI::RegisterUpgradeWindowTypes();
  ::Economics::RegisterEconomicsTypes();
  Snackora::Economy::RegisterEconomyTypes();
  Snackora::Guidance::RegisterGuidanceTypes();
  UI_old::Currency::RegisterCurrencyViewTypes();
  UI::RegisterSnackoraUITypes();
  // The types of Snackora.Area live in the namespace Crowd; ZarvoApp::AreaSystem is a module of
  // its own.
  Crowd::RegisterAreaTypes();
  ZarvoApp::AreaSystem::RegisterAreaSystemTypes();
  AI::RegisterAITypes();
  // Declared in SimulationOverlay.h and defined in SimulationTypes.cpp, this also covers the fire
  // drill and the customer flow.
  RegisterSimulationTypes();
  ZarvoApp::Cheats::RegisterCheatsTypes();
  ZarvoApp::Cutscene::RegisterCutsceneTypes();
  Cutscenes::RegisterCutscenesTypes();
  RegisterGameCheatClasses();
  // The compiler does not tie the quoted names to the members, so renaming a member leaves its
  // string as it was. The injected Balance and Units and the private state are not listed.
  engine::TypeRegistry::Component<GameSounds>()
      .Field("_payoutSound", &GameSounds::_payoutSound)
      .Field("_purchaseSound", &GameSounds::_purchaseSound)
      .Field("_unlockSound", &GameSounds::_unlockSound)
      .Field("_ambienceSound", &GameSounds::_ambienceSound)
      .Field("_ambienceVolume", &GameSounds::_ambienceVolume)
      .Field("_ambienceFade", &GameSounds::_ambienceFade);
  // Only the texts and sprite paths are listed, because Start finds the label and the icon among
  // the children.
  engine::TypeRegistry::Component<SoundToggle>()
      .Field("_onLabel", &SoundToggle::_onLabel)
      .Field("_offLabel", &SoundToggle::_offLabel)
      .Field("_onSprite", &SoundToggle::_onSprite)
      .Field("_offSprite", &SoundToggle::_offSprite);
  ZarvoSDK::RegisterSDKBundleLiteTypes();
}

}  // namespace snackora
