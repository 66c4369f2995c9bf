// DataSavingBinder: the save service and SaveSignal, cross-context singletons of the app
// context, and SaveSignal's command.
#pragma once

#include "engine/inject/Inject.h"

namespace ZarvoApp::DataSaving::Binding {

class DataSavingBinder {
 public:
  void BindInjections(engine::inject::IInjectionBinder& binder);
  void BindCommands(engine::inject::ICommandBinder& commandBinder);
};

}  // namespace ZarvoApp::DataSaving::Binding
