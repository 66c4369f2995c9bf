// SaveCommand: saves the signal's object under its own path and flag, and logs the outcome.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.DataSaving/Api/ISaveService.h"
#include "engine/inject/Inject.h"

namespace ZarvoApp::DataSaving::Binding {

class SaveCommand : public engine::inject::Command {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.DataSaving.Binding.SaveCommand")
  engine::inject::Inject<Api::ISaveable> Data{this};
  engine::inject::Inject<Api::ISaveService> Service{this};
  void Execute() override;
};

}  // namespace ZarvoApp::DataSaving::Binding
