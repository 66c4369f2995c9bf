#include "Game.Core.Public/GameContext.h"

#include "Game.Core.Internal/GameStateModel.h"
#include "Game.Core.Public/InitializeGameWindowsCommand.h"
#include "Game.Core.Public/StartGameCommand.h"
#include "Game.Core.Public/InitializeGameCheatsCommand.h"
#include "Game.Core.Public/StartGameSignal.h"
#include "Game.Core.Public/UI/Buttons/SessionLength.h"
#include "Tramwick.Economics/Wallet.h"
#include "Tramwick.Upgrades/Binding/UpgradesBinder.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/Binding/CurrencyCommands.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Binding/UpgradeSystemBinding.h"
#include "ZarvoApp.TopDownCamera/Binding/InitializeDefaultCamera.h"
#include "ZarvoApp.TopDownCamera/Binding/TopDownCameraBinder.h"
#include "engine/core/Debug.h"

namespace Game::Core::Public {

namespace inj = engine::inject;

void GameContext::AddCoreComponents() {
  MVCSContext::AddCoreComponents();
  injectionBinder().Unbind<inj::ICommandBinder>();
  injectionBinder().Bind<inj::ICommandBinder>().To<inj::SignalCommandBinder>().ToSingleton();
}

void GameContext::MapBindings() {
  inj::IInjectionBinder& binder = injectionBinder();
  inj::ICommandBinder& commands = commandBinder();

  // 1. The framework's default bindings: made by AddCoreComponents.

  // 2. Module binders, in this order.
  ZarvoApp::TopDownCamera::Binding::TopDownCameraBinder().BindInjections(binder).BindCommands(commands);  // 2.1
  ZarvoApp::Balance::Impl::Default::UnitModel::Binding::UpgradeSystemBinder("UnitConfigCollection")
      .BindInjections(binder);  // 2.2

  // 3. First-context rule: started without the launcher, no game bindings.
  if (isFirstContext()) {
    engine::Debug::Log("App must start with AppLauncher scene!");
    return;
  }

  // 4. The start sequence (binding it also makes StartGameSignal a singleton here).
  {
    auto sequence = commands.Bind<StartGameSignal>();
    sequence.To<InitializeGameWindowsCommand>();
    {
      namespace currency = ZarvoApp::Balance::Impl::Default::Currency::Binding;
      sequence.To<currency::InitializeSoftCurrencyCommand>();
      sequence.To<currency::AssignSoftUpgradeCurrencyCommand>();
      sequence.To<currency::InitializeHardCurrencyCommand>();
      sequence.To<currency::AssignHardUpgradeCurrencyCommand>();
      sequence.To<ZarvoApp::Balance::Impl::Default::UnitModel::Binding::LoadDefaultUnitModelsCommand>();
    }
    sequence.To<ZarvoApp::TopDownCamera::Binding::InitializeDefaultCamera>();
    sequence.To<StartGameCommand>();
    // Registers the "game" cheats when the cheat menu is connected; nothing otherwise.
    sequence.To<InitializeGameCheatsCommand>();
    sequence.InSequence();
  }

  // 5. Local injections.
  binder.Bind<UI::Buttons::SessionLength>().ToSingleton();
  binder.Bind<ZarvoApp::Core::IContextStateModel, Internal::GameStateModel>().To<Internal::GameStateModel>().ToSingleton();
  Tramwick::Upgrades::Binding::UpgradesBinder().BindInjections(binder);  // the upgrade windows' signals
  binder.Bind<Tramwick::Economics::Wallet>().ToSingleton();
}

GameContext::~GameContext() {
  // The cheat classes of this context hold its services: they leave with it.
  ReleaseGameCheatsCommand release;
  try {
    injectionBinder().Inject(release);
    release.Execute();
  } catch (const inj::InjectionException& e) {
    engine::Debug::LogError(std::string("GameContext: couldn't release the game cheats: ") + e.what());
  }
}

void GameContext::Launch() {
  MVCSContext::Launch();
  if (auto start = injectionBinder().TryGetInstance<StartGameSignal>()) start->Dispatch();
}

}  // namespace Game::Core::Public
