// Test helpers for the start-up spine: a fresh data folder per test, the game's registered
// types, and a bare context with the signal-driven command binder.
#pragma once

#include "ZarvoApp.Core/CoreTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/data/TypeRegistry.h"
#include "engine/inject/Inject.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace spine_test {

/// Points the persistent data folder at an empty temporary folder for the scope.
class TempDataDir {
 public:
  TempDataDir() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("snackora-spine-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    _old = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(dir.string());
  }
  ~TempDataDir() {
    engine::Application::SetPersistentDataPath(_old);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;

 private:
  std::string _old;
};

inline void RegisterTypes() {
  engine::RegisterEngineTypes();
  snackora::RegisterGameTypes();
}

/// A context whose binding step is a test's lambda, with signal-driven commands.
class TestContext : public engine::inject::MVCSContext {
 public:
  TestContext(engine::Component* view, engine::inject::ContextStartupFlags flags,
              std::function<void(TestContext&)> bind)
      : MVCSContext(view, flags), _bind(std::move(bind)) {}
  void AddCoreComponents() override {
    MVCSContext::AddCoreComponents();
    injectionBinder().Unbind<engine::inject::ICommandBinder>();
    injectionBinder().Bind<engine::inject::ICommandBinder>().To<engine::inject::SignalCommandBinder>().ToSingleton();
  }
  void MapBindings() override {
    if (_bind) _bind(*this);
  }

 private:
  std::function<void(TestContext&)> _bind;
};

}  // namespace spine_test
