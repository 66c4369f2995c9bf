/*
 * Binds one shared save service and one shared SaveSignal, and maps the signal to SaveCommand,
 * whose injected Service resolves through the first binding.
 */
#include "ZarvoApp.DataSaving/Binding/DataSavingBinder.h"

#include "ZarvoApp.DataSaving/Binding/SaveCommand.h"
#include "ZarvoApp.DataSaving/Binding/SaveSignal.h"
#include "ZarvoApp.DataSaving/Impl/JsonFileSaveService.h"

namespace ZarvoApp::DataSaving::Binding {

void DataSavingBinder::BindInjections(engine::inject::IInjectionBinder& binder) {
  binder.Bind<Api::ISaveService>().To<Impl::JsonFileSaveService>().ToSingleton().CrossContext();
  binder.Bind<SaveSignal>().ToSingleton().CrossContext();
}

std::shared_ptr<Api::ISaveService> DataSavingBinder::MakeSaveService(engine::FileSystem::Flush flush) {
  // Each call makes a separate service with its own batch depth, queued texts and journal check,
  // sharing none with the bound singleton.
  return std::make_shared<Impl::JsonFileSaveService>(flush);
}

void DataSavingBinder::BindCommands(engine::inject::ICommandBinder& commandBinder) {
  commandBinder.Bind<SaveSignal>().To<SaveCommand>();
}

}  // namespace ZarvoApp::DataSaving::Binding
