// WindowServiceBinder: binds the window service and its signals into the app context (all
// cross-context singletons, shared with the game context) and the signals to their commands.
#pragma once

#include "engine/inject/CommandBinder.h"
#include "engine/inject/InjectionBinder.h"

namespace ZarvoApp::WindowSystem::Binding {

class WindowServiceBinder {
 public:
  /// IWindowService, IWindowHandler and IWindowFilter share one WindowService, so a block set
  /// through the filter or a question to the handler concerns the windows the service shows.
  void BindInjections(engine::inject::IInjectionBinder& binder);
  void BindCommands(engine::inject::ICommandBinder& commandBinder);
};

}  // namespace ZarvoApp::WindowSystem::Binding
