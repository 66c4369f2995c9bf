// LoadingScreenBinder: the loading-state model and the show and hide signals (cross-context
// singletons) and their commands, bound in the app context.
#pragma once

#include "engine/inject/CommandBinder.h"
#include "engine/inject/InjectionBinder.h"

namespace ZarvoApp::LoadingScreen::Binding {

class LoadingScreenBinder {
 public:
  void BindInjections(engine::inject::IInjectionBinder& binder);
  void BindCommands(engine::inject::ICommandBinder& commandBinder);
};

}  // namespace ZarvoApp::LoadingScreen::Binding
