// Test helpers for the start-up spine: a fresh data folder per test, the game's registered
// types, a bare context with the signal-driven command binder, and the fixtures of the tests that
// play the whole game from its launcher scene (GameDataTest, GameStartTest).
#pragma once

#include "ZarvoApp.Core/CoreTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"
#include "engine/inject/Context.h"
#include "engine/inject/Inject.h"
#include "engine/math/Random.h"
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

  /// Copies in a saved restaurant of tests/fixtures/stages ("new", "mid", "max").
  void CopyStage(const std::string& stage) const {
    std::filesystem::copy(std::filesystem::path(SNACKORA_TEST_FIXTURES) / "stages" / stage, dir,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }

 private:
  std::string _old;
};

inline void RegisterTypes() {
  engine::RegisterEngineTypes();
  snackora::RegisterGameTypes();
}

/// Registers the game's types when made (a fixture's first member, so the rest may use them).
struct RegisteredTypes {
  RegisteredTypes() { RegisterTypes(); }
};

/// A saved restaurant of tests/fixtures/stages in a fresh data folder, the random source seeded,
/// a log capture and a runtime to load "MainScene" in.
struct StageRun {
  explicit StageRun(const std::string& stage, uint32_t seed = 3) : _prepared(Prepare(stage, seed)) {}
  RegisteredTypes types;
  TempDataDir data;

 private:
  bool Prepare(const std::string& stage, uint32_t seed) {
    data.CopyStage(stage);
    engine::Random::InitState(seed);
    return true;
  }
  bool _prepared;  // before the log and the runtime: they start on the copied save and the seed

 public:
  engine::ScopedLogCapture log;
  engine::Runtime rt;
};

/// Loads the launcher scene as the game starts and runs its first `seconds`; false when the
/// scene does not load.
inline bool StartGame(engine::Runtime& rt, double seconds = 1.0) {
  if (!rt.LoadSceneNow("AppLauncher")) return false;
  rt.RunSeconds(seconds);
  return true;
}

/// The instance a live context binds to T (the game context's or the app's), or null.
template <class T>
std::shared_ptr<T> Bound() {
  for (auto* v : engine::Object::FindObjectsOfType<engine::inject::ContextView>())
    if (auto found = v->context ? v->context->injectionBinder().TryGetInstance<T>() : nullptr) return found;
  return nullptr;
}

/// What a test that plays the whole game needs around its runs: the game's types, a fresh data
/// folder (kept across the runs a test makes, like a player's) and the log captured.
class GameDataTest : public ::testing::Test {
 protected:
  RegisteredTypes types;
  TempDataDir data;
  engine::ScopedLogCapture log;
};

/// GameDataTest with one run of the game: StartGame() starts it (ASSERT_TRUE it).
class GameStartTest : public GameDataTest {
 protected:
  bool StartGame(double seconds = 1.0) { return spine_test::StartGame(rt, seconds); }
  engine::Runtime rt;
};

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
