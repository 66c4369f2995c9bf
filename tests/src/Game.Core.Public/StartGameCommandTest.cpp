/*
 * Runs the start command against several contents of the session length file and checks the logged
 * line, the resulting length and that the game state is initialized in every case. Each case
 * builds its own data directory, binder and log capture, so nothing carries over to the next.
 */
#include "Game.Core.Public/StartGameCommand.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"
#include "ZarvoApp.DataSaving/Impl/JsonFileSaveService.h"
#include "ZarvoApp.LoadingScreen/Binding/LoadingScreenSignals.h"

#include "engine/core/Debug.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace inj = engine::inject;
using Game::Core::Internal::GameStateModel;
using Game::Core::Public::StartGameCommand;
using Game::Core::Public::UI::Buttons::SessionLength;

TEST(StartGameCommand, SessionLengthFileCases) {
  spine_test::RegisterTypes();
  struct Case {
    const char* name;
    const char* file;  // null: no file
    const char* line;
    float length;
  };
  const Case cases[] = {
      {"no file", nullptr, "Couldn't load last session length!", 0.0f},
      {"saved length", R"({"Length":12.5})", "Last session length is 12.5", 12.5f},
      {"file holds null", "null", "Couldn't load last session length!", 0.0f},
      {"malformed file", "{", "Couldn't load last session length!", 0.0f},
      {"extra member", R"({"Length":3,"Player":"x"})", "Last session length is 3", 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spine_test::TempDataDir data;
    // Without a file the General folder is not created here either.
    if (c.file) {
      std::filesystem::create_directories(data.dir / "General");
      // The temporary stream closes at the end of this statement, so the text is on disk before
      // Execute reads it.
      std::ofstream(data.dir / "General/session_length.data") << c.file;
    }
    inj::InjectionBinder binder;
    // Singletons, so the objects fetched for the checks below are the ones the command worked on.
    binder.Bind<GameStateModel>().ToSingleton();
    binder.Bind<ZarvoApp::DataSaving::Api::ISaveService>().To<ZarvoApp::DataSaving::Impl::JsonFileSaveService>().ToSingleton();
    binder.Bind<SessionLength>().ToSingleton();
    binder.Bind<ZarvoApp::LoadingScreen::Binding::HideLoadingScreenSignal>().ToSingleton();
    // Opened just before the command is built, which lets its first message be expected at index
    // 0.
    engine::ScopedLogCapture log;
    StartGameCommand command;
    binder.Inject(command);
    command.Execute();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, c.line)) << log->Dump();
    EXPECT_EQ(log->IndexOf("Project is running. Loading data..."), 0);
    EXPECT_TRUE(binder.GetInstance<GameStateModel>()->IsInitialized()) << "the game starts either way";
    EXPECT_EQ(binder.GetInstance<SessionLength>()->Length, c.length);
  }
}

}  // namespace
