/*
 * Wires the window service in two steps: BindInjections makes the service and its signals
 * available across contexts, and BindCommands ties each signal to the command that calls the
 * service. Senders therefore need only a signal, not the service.
 */
#include "ZarvoApp.WindowSystem/Binding/WindowServiceBinder.h"

#include "ZarvoApp.WindowSystem/Binding/WindowCommands.h"
#include "ZarvoApp.WindowSystem/Binding/WindowSignals.h"
#include "ZarvoApp.WindowSystem/Impl/WindowService.h"

namespace ZarvoApp::WindowSystem::Binding {

void WindowServiceBinder::BindInjections(engine::inject::IInjectionBinder& binder) {
  binder.Bind<Api::IWindowService, Api::IWindowHandler, Api::IWindowFilter>()
      .To<Impl::WindowService>()
      .ToSingleton()
      .CrossContext();
  // A signal must be a singleton so that sender and command binding meet on one object; a separate
  // instance would dispatch without reaching the command.
  binder.Bind<OpenWindowSignal>().ToSingleton().CrossContext();
  binder.Bind<CloseWindowSignal>().ToSingleton().CrossContext();
  binder.Bind<RegisterWindowContainerSignal>().ToSingleton().CrossContext();
  binder.Bind<UnregisterWindowContainerSignal>().ToSingleton().CrossContext();
}

void WindowServiceBinder::BindCommands(engine::inject::ICommandBinder& commandBinder) {
  commandBinder.Bind<OpenWindowSignal>().To<OpenWindowCommand>();
  commandBinder.Bind<CloseWindowSignal>().To<CloseWindowCommand>();
  commandBinder.Bind<RegisterWindowContainerSignal>().To<RegisterWindowContainerCommand>();
  commandBinder.Bind<UnregisterWindowContainerSignal>().To<UnregisterWindowContainerCommand>();
}

}  // namespace ZarvoApp::WindowSystem::Binding
