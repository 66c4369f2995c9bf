/*
 * Wires the loading screen in two steps: the injection bindings make the signals and the progress
 * model shared objects, and the command bindings make each signal run its command.
 */
#include "ZarvoApp.LoadingScreen/Binding/LoadingScreenBinder.h"

#include "ZarvoApp.LoadingScreen/Binding/LoadingScreenCommands.h"
#include "ZarvoApp.LoadingScreen/Binding/LoadingScreenSignals.h"
#include "ZarvoApp.LoadingScreen/Impl/LoadingStateModel.h"

namespace ZarvoApp::LoadingScreen::Binding {

void LoadingScreenBinder::BindInjections(engine::inject::IInjectionBinder& binder) {
  // The signal must be one object across contexts: a dispatch on a separate instance would not
  // reach the command bound to this one.
  binder.Bind<ShowLoadingScreenSignal>().ToSingleton().CrossContext();
  binder.Bind<HideLoadingScreenSignal>().ToSingleton().CrossContext();
  binder.Bind<Api::ILoadingStateModel>().To<Impl::LoadingStateModel>().ToSingleton().CrossContext();
}

void LoadingScreenBinder::BindCommands(engine::inject::ICommandBinder& commandBinder) {
  commandBinder.Bind<ShowLoadingScreenSignal>().To<ShowLoadingScreenCommand>();
  commandBinder.Bind<HideLoadingScreenSignal>().To<HideLoadingScreenCommand>();
}

}  // namespace ZarvoApp::LoadingScreen::Binding
