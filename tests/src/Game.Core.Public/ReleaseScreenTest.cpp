// What the player's screen holds once the game has started, read from the UI tree: a release run
// shows no developer control (the sample windows' buttons, the save button), a development run
// keeps them, and the sound button is there in both.
#include "Game.Core.Public/UI/Buttons/OpenWindowButtons.h"
#include "Game.Core.Public/UI/Buttons/SaveBtn.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace Game::Core::Public::UI::Buttons;

struct Screen {
  std::set<std::string> buttons;  ///< names of the buttons a player can see and press
  std::set<std::string> texts;    ///< every text shown
  int developerControls = 0;      ///< active sample-window and save buttons
};

Screen ReadScreen() {
  Screen s;
  for (engine::Scene* scene : engine::Runtime::Get().loadedScenes())
    for (auto& go : scene->allObjects()) {
      if (!go->activeInHierarchy()) continue;
      if (go->GetComponent<engine::Button>()) s.buttons.insert(go->name());
      if (auto* t = go->GetComponent<engine::Text>(); t && t->enabled()) s.texts.insert(t->text());
      if (go->GetComponent<OpenWindowButtonBase>() || go->GetComponent<SaveBtn>()) ++s.developerControls;
    }
  return s;
}

class ReleaseScreenTest : public spine_test::GameDataTest, public ::testing::WithParamInterface<bool> {
 protected:
  ReleaseScreenTest() { engine::Application::SetDevelopmentBuild(GetParam()); }
  ~ReleaseScreenTest() override { engine::Application::SetDevelopmentBuild(false); }
};

TEST_P(ReleaseScreenTest, DeveloperControlsShowOnlyInADevelopmentBuild) {
  const bool dev = GetParam();
  engine::Runtime rt;
  ASSERT_TRUE(spine_test::StartGame(rt, 2.0)) << log->Dump();
  ASSERT_EQ(log->Count("Project is running. Loading data..."), 1) << log->Dump();

  Screen screen = ReadScreen();
  EXPECT_TRUE(screen.buttons.count("SoundBtn")) << "the sound button belongs to every build";
  for (const char* name : {"OpenPopupBtn", "OpenWindowBtn", "OpenAnotherPopupBtn", "SaveBtn"})
    EXPECT_EQ(screen.buttons.count(name), dev ? 1u : 0u) << name << (dev ? " missing in a development build" : " shown to players");
  for (const char* label : {"Popup", "Window", "Another popup", "Save"})
    EXPECT_EQ(screen.texts.count(label), dev ? 1u : 0u) << "label \"" << label << "\"";
  EXPECT_EQ(screen.developerControls, dev ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, ReleaseScreenTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Development" : "Release"; });

}  // namespace
