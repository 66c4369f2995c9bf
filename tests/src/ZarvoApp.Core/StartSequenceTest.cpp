// The whole start: launcher scene -> "MainScene" -> game state initialised, and the
// first-context rules of both contexts.
#include "Game.Core.Internal/GameStateModel.h"
#include "Game.Core.Public/GameRoot.h"
#include "Game.Core.Public/StartGameSignal.h"
#include "ZarvoApp.Core/AppRoot.h"
#include "ZarvoApp.Core/StartSignal.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"
#include "ZarvoApp.DataSaving/Api/ISaveService.h"
#include "ZarvoApp.EngineBridge/Api/IEngineApi.h"
#include "Game.Core.Public/GameContext.h"

#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavMeshStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace inj = engine::inject;
using Game::Core::Internal::GameStateModel;
using Game::Core::Public::GameRoot;
using ZarvoApp::Core::AppRoot;

// Fixture for runs of the whole start. The data folder and the log capture are members, so both
// are in place before a test creates its runtime and still there after that local runtime has
// ended. This way the log also holds the lines written while a scene loads.
class StartSequenceTest : public ::testing::Test {
 protected:
  StartSequenceTest() { spine_test::RegisterTypes(); }
  /// Lines in order (others may come between), or the first one missing.
  ::testing::AssertionResult InOrder(std::initializer_list<std::string> lines) {
    // Index of the last match. Each search begins one past it: after a match at 4 the next starts
    // at 5, so a text listed twice needs two separate lines in the log. Starting at -1 makes the
    // first search begin at 0.
    int at = -1;
    for (const std::string& l : lines) {
      int i = log->IndexOf(l, at + 1);
      if (i < 0) return ::testing::AssertionFailure() << "missing after line " << at << ": \"" << l << "\"\n" << log->Dump();
      at = i;
    }
    return ::testing::AssertionSuccess();
  }
  spine_test::TempDataDir data;
  engine::ScopedLogCapture log;
};

// Looks through the objects of every loaded scene for the component, not for an object name, and
// returns the first match or null. Callers must check the result before using its context.
GameRoot* FindGameRoot() {
  for (engine::Scene* s : engine::Runtime::Get().loadedScenes())
    for (auto& go : s->allObjects())
      if (auto* r = go->GetComponent<GameRoot>()) return r;
  return nullptr;
}

TEST_F(StartSequenceTest, LauncherStartLoadsTheGameSceneAndInitialisesTheGameState) {
  engine::Runtime rt;
  ASSERT_TRUE(rt.LoadSceneNow("AppLauncher"));
  // The start command raises its progress over several frames and the scene switch follows, so the
  // checks below need simulated time to have passed.
  rt.RunSeconds(1.0);

  EXPECT_TRUE(InOrder({"Initializing app...", "Initializing window service...", "App initialized, loading project scene...",
                       "Project is running. Loading data...", "Couldn't load last session length!"}));
  // InOrder lets other lines come between and would accept a second initialisation, so the count
  // is checked separately.
  EXPECT_EQ(log->Count("Initializing app..."), 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MainScene");

  // The launcher's root survived the switch and still holds the first context.
  engine::GameObject* appRoot = engine::GameObject::Find("AppRoot");
  ASSERT_TRUE(appRoot);
  ASSERT_TRUE(appRoot->GetComponent<AppRoot>()->context);
  EXPECT_TRUE(appRoot->GetComponent<AppRoot>()->context->isFirstContext());
  EXPECT_TRUE(engine::GameObject::Find("LoadingScreenRoot"));

  GameRoot* gameRoot = FindGameRoot();
  ASSERT_TRUE(gameRoot && gameRoot->context);
  inj::InjectionBinder& game = gameRoot->context->injectionBinder();
  // The app context was created earlier and still lives, so the game's context comes second.
  EXPECT_FALSE(gameRoot->context->isFirstContext());
  auto state = game.GetInstance<GameStateModel>();
  EXPECT_TRUE(state->IsInitialized());
  // Views wait on the interface while the start initialises the model. If the two bindings gave
  // different objects, those views would wait on one that never becomes initialised.
  EXPECT_EQ(static_cast<ZarvoApp::Core::IContextStateModel*>(state.get()),
            game.GetInstance<ZarvoApp::Core::IContextStateModel>().get());
  // Cross-context singletons of the app context are the same objects in the game context.
  inj::InjectionBinder& app = appRoot->GetComponent<AppRoot>()->context->injectionBinder();
  EXPECT_EQ(game.GetInstance<ZarvoApp::DataSaving::Api::ISaveService>(), app.GetInstance<ZarvoApp::DataSaving::Api::ISaveService>());
  EXPECT_FALSE(game.HasBinding<ZarvoApp::Core::StartSignal>()) << "StartSignal is local to the app context";
}

TEST_F(StartSequenceTest, StartingInTheGameSceneSwitchesToTheLauncherFirst) {
  engine::Runtime rt;
  ASSERT_TRUE(rt.LoadSceneNow("MainScene"));
  // Checked before any frame has run: the root asks for the switch while its scene is still
  // loading.
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "App must start with AppLauncher scene! Switching scene..."));
  EXPECT_EQ(log->Count("Project is running. Loading data..."), 0) << "no game context without the launcher";
  rt.RunSeconds(1.0);
  EXPECT_TRUE(InOrder({"App must start with AppLauncher scene! Switching scene...", "Initializing app...",
                       "App initialized, loading project scene...", "Project is running. Loading data..."}));
  // The game scene is loaded twice in this run, first directly and then by way of the launcher. A
  // count of 1 shows that the second root found a first context and did not switch again.
  EXPECT_EQ(log->Count("App must start with AppLauncher scene! Switching scene..."), 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MainScene");
  GameRoot* gameRoot = FindGameRoot();
  ASSERT_TRUE(gameRoot && gameRoot->context);
  EXPECT_TRUE(gameRoot->context->injectionBinder().GetInstance<GameStateModel>()->IsInitialized());
}

// Runs the start twice. The first run must report that it took the stored bake; the second writes
// a new bake to an output folder, and that file is compared with the stored one byte for byte. A
// change to the restaurant that alters its bake therefore fails here until the stored file is made
// again.
TEST_F(StartSequenceTest, TheRestaurantTakesItsStoredNavMeshWhichIsTheBakeOfItNow) {
  const std::string rebake = "; after changing the restaurant, run build/app/snackora_bake_navmesh";
  {
    // The block ends this runtime before the data folder is emptied and the second one is created.
    engine::Runtime rt;
    ASSERT_TRUE(rt.LoadSceneNow("AppLauncher"));
    rt.RunSeconds(0.5);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "MainScene");
    const std::string taken = "NavMeshSurface.BuildNavMesh: 'Restaurant' took its bake of ";
    EXPECT_TRUE(std::any_of(log->lines.begin(), log->lines.end(), [&](const engine::CaptureLogSink::Line& l) {
      // The first test is a "starts with"; the polygon count between the two texts is left open,
      // so a changed number alone does not fail this check.
      return l.text.rfind(taken, 0) == 0 && l.text.find(" polygons from 'NavMeshes/") != std::string::npos;
    })) << "the restaurant has no stored bake" << rebake << "\n" << log->Dump();
  }
  // Baked now, as the bake tool bakes it, on a new player's start: the stored file byte for byte.
  std::filesystem::remove_all(data.dir);
  std::filesystem::create_directories(data.dir);
  // Next to the data folder and not inside it, so bakes and save data stay apart.
  const std::filesystem::path out = data.dir.string() + "-bakes";
  // Set on the store and not on a runtime, so it has to be in place before the scene below is
  // loaded.
  engine::NavMeshStore::SetOutputFolder(out.string());
  std::vector<std::string> written;
  {
    engine::Runtime rt;
    EXPECT_TRUE(rt.LoadSceneNow("AppLauncher"));
    rt.RunSeconds(0.5);
    // Names relative to the bake folder: further down they are joined both to the output folder
    // and to "NavMeshes/".
    written = engine::NavMeshStore::written();
  }
  engine::NavMeshStore::SetOutputFolder("");
  ASSERT_EQ(written.size(), 1u);
  auto fresh = engine::FileSystem::ReadFile(out / written[0]);
  auto stored = engine::FileSystem::ReadFile(engine::Resources::FilePath("NavMeshes/" + written[0]));
  // Both files are in memory by now, so the folder can go before the assertions that may leave the
  // test early.
  std::filesystem::remove_all(out);
  ASSERT_TRUE(fresh);
  ASSERT_TRUE(stored) << "no stored NavMeshes/" << written[0] << rebake;
  EXPECT_TRUE(*fresh == *stored) << "NavMeshes/" << written[0] << " is not what a bake makes now" << rebake;
}

TEST_F(StartSequenceTest, AppContextThatIsNotFirstMakesNoStartBindings) {
  engine::Runtime rt;
  rt.CreateScene("Test");
  auto* other = engine::GameObject::Create("Other")->AddComponent<inj::ContextView>();
  // Takes the place of the first context, so the app root added next cannot have it.
  other->context = inj::Context::Create<spine_test::TestContext>(other, inj::ContextStartupFlags::AUTOMATIC, nullptr);

  auto* root = engine::GameObject::Create("AppRoot")->AddComponent<AppRoot>();
  rt.RunSeconds(0.5);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "AppContext must be initialized as first!")) << log->Dump();
  // The context is still created; only its start bindings are left out.
  ASSERT_TRUE(root->context);
  EXPECT_FALSE(root->context->injectionBinder().HasBinding<ZarvoApp::Core::StartSignal>());
  EXPECT_EQ(log->Count("Initializing app..."), 0);
  // The module binders ran before the rule.
  EXPECT_TRUE(root->context->injectionBinder().HasBinding<ZarvoApp::EngineBridge::Api::IEngineApi>());
}

TEST_F(StartSequenceTest, GameContextThatIsFirstMakesNoGameBindings) {
  engine::Runtime rt;
  rt.CreateScene("Test");
  auto* view = engine::GameObject::Create("GameRoot")->AddComponent<inj::ContextView>();
  // Created on a plain ContextView and not through GameRoot, so it is the context's own
  // first-context rule that is tested, not the root's.
  view->context = inj::Context::Create<Game::Core::Public::GameContext>(view, inj::ContextStartupFlags::AUTOMATIC);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "App must start with AppLauncher scene!")) << log->Dump();
  EXPECT_FALSE(view->context->injectionBinder().HasBinding<Game::Core::Public::StartGameSignal>());
  EXPECT_FALSE(view->context->injectionBinder().HasBinding<GameStateModel>());
  EXPECT_EQ(log->Count("Project is running. Loading data..."), 0);
}

}  // namespace
