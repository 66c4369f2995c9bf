#include "ZarvoApp.Core/AppContext.h"

#include "ZarvoApp.Core/Commands/FinalizeStartCommand.h"
#include "ZarvoApp.Core/Commands/InitializeSDKBundleCommand.h"
#include "ZarvoApp.Core/Commands/InitializeWindowServiceCommand.h"
#include "ZarvoApp.Core/Commands/StartCommand.h"
#include "ZarvoApp.Core/StartSignal.h"
#include "Core.SDKBundleLiteProvider/Binding/SDKBundleBinder.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/Binding/CurrencyBalanceBinder.h"
#include "ZarvoApp.Cheats/Binding/CheatCommands.h"
#include "ZarvoApp.Cheats/Binding/CheatsBinder.h"
#include "ZarvoApp.DataSaving/Binding/DataSavingBinder.h"
#include "ZarvoApp.EngineBridge/Binding/EngineApiBinder.h"
#include "ZarvoApp.LoadingScreen/Binding/LoadingScreenBinder.h"
#include "ZarvoApp.WindowSystem/Binding/WindowServiceBinder.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace ZarvoApp::Core {

namespace inj = engine::inject;

void AppContext::AddCoreComponents() {
  MVCSContext::AddCoreComponents();
  injectionBinder().Unbind<inj::ICommandBinder>();
  injectionBinder().Bind<inj::ICommandBinder>().To<inj::SignalCommandBinder>().ToSingleton();
}

void AppContext::MapBindings() {
  inj::IInjectionBinder& binder = injectionBinder();
  inj::ICommandBinder& commands = commandBinder();

  // 1. The framework's default bindings: made by AddCoreComponents.

  // 2. SDK bundle facade: IAds, IAnalytics, IAcquisition and ISDKInitialization on one binding
  //    to SDKBundleLiteService, neither singleton nor cross-context.
  core::Runtime::Services::Binding::SDKBundleBinder().BindInjections(binder);

  // 3. Module binders, in this order.
  Cheats::Binding::CheatsBinder().BindInjections(binder);  // 3.1: connects the cheat menu in development builds only
  {
    DataSaving::Binding::DataSavingBinder dataSaving;  // 3.2
    dataSaving.BindInjections(binder);
    dataSaving.BindCommands(commands);
  }
  EngineBridge::Binding::EngineApiBinder().BindInjections(binder);  // 3.3
  {
    WindowSystem::Binding::WindowServiceBinder windows;  // 3.4
    windows.BindInjections(binder);
    windows.BindCommands(commands);
  }
  {
    LoadingScreen::Binding::LoadingScreenBinder loading;  // 3.5
    loading.BindInjections(binder);
    loading.BindCommands(commands);
  }
  Balance::Impl::Default::Currency::Binding::CurrencyBalanceBinder().BindInjections(binder);  // 3.6

  // 4. First-context rule: the app's start belongs to the first context only.
  if (!isFirstContext()) {
    engine::Debug::LogError("AppContext must be initialized as first!");
    return;
  }

  // 5. The view object (and the engine bridge relay, the loading screen root under it) lives
  //    for the whole run.
  if (auto view = binder.TryGetInstance<engine::GameObject>(inj::ContextKeys::CONTEXT_VIEW))
    engine::Object::DontDestroyOnLoad(view.get());

  // 6. The start sequence: StartSignal and the commands it runs, in order.
  binder.Bind<StartSignal>().ToSingleton();
  // InitializeCheatsCommand does nothing unless CheatsBinder connected the cheat menu.
  commands.Bind<StartSignal>()
      .To<Cheats::Binding::InitializeCheatsCommand>()
      .To<StartCommand>()
      .To<InitializeSDKBundleCommand>()
      .To<InitializeWindowServiceCommand>()
      .To<FinalizeStartCommand>()
      .InSequence();
}

void AppContext::Launch() {
  MVCSContext::Launch();
  // Absent when the first-context rule stopped the binding step.
  if (auto start = injectionBinder().TryGetInstance<StartSignal>()) start->Dispatch();
}

}  // namespace ZarvoApp::Core
