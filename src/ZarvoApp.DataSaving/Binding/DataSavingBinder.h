// DataSavingBinder: the save service and SaveSignal, cross-context singletons of the app
// context, and SaveSignal's command.
#pragma once

#include "ZarvoApp.DataSaving/Api/ISaveService.h"
#include "engine/core/FileSystem.h"
#include "engine/inject/Inject.h"

#include <memory>

namespace ZarvoApp::DataSaving::Binding {

class DataSavingBinder {
 public:
  void BindInjections(engine::inject::IInjectionBinder& binder);
  void BindCommands(engine::inject::ICommandBinder& commandBinder);
  /// The service BindInjections binds, made on its own with a flushing mode of choice (the
  /// benchmarks measure each mode); the game's binding uses the default.
  static std::shared_ptr<Api::ISaveService> MakeSaveService(engine::FileSystem::Flush flush);
};

}  // namespace ZarvoApp::DataSaving::Binding
