/*
 * Saves records through the data-saving bindings and reads back the files they leave in a
 * temporary data directory. The fixture starts an automatic context with just those bindings. One
 * test dispatches the save signal directly, while the other clicks a button placed under the
 * context root. Both check the written JSON, and the first also checks the log lines of a
 * successful and a failed save.
 */
#include "Game.Core.Public/UI/Buttons/SaveBtn.h"
#include "Game.Core.Public/UI/Buttons/SessionLength.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"
#include "ZarvoApp.DataSaving/Binding/DataSavingBinder.h"
#include "ZarvoApp.DataSaving/Binding/SaveSignal.h"

#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeFields.h"

#include <gtest/gtest.h>

namespace {

namespace inj = engine::inject;
using Game::Core::Public::UI::Buttons::SaveBtn;
using Game::Core::Public::UI::Buttons::SessionLength;
using ZarvoApp::DataSaving::Binding::SaveSignal;

// GetPath climbs out of the data directory, so saving this record has to fail and log an error
// with the bare class name.
struct Escaping : ZarvoApp::DataSaving::Api::ISaveable {
  ENGINE_CLASS_NAME("Tests.Escaping")
  float Length = 1;
  std::string GetPath() const override { return "../escaping"; }
  bool IsExplicitSavingEnabled() const override { return false; }
};

class SaveCommandTest : public ::testing::Test {
 protected:
  SaveCommandTest() {
    spine_test::RegisterTypes();
    engine::TypeRegistry::Struct<Escaping>().Field("Length", &Escaping::Length);
    rt.CreateScene("Launcher");
    root = engine::GameObject::Create("AppRoot")->AddComponent<inj::ContextView>();
    root->context = inj::Context::Create<spine_test::TestContext>(root, inj::ContextStartupFlags::AUTOMATIC, [](spine_test::TestContext& c) {
      ZarvoApp::DataSaving::Binding::DataSavingBinder binder;
      binder.BindInjections(c.injectionBinder());
      binder.BindCommands(c.commandBinder());
    });
  }
  // Members are destroyed in reverse order, so the runtime ends while the log capture and the
  // temporary directory still exist.
  spine_test::TempDataDir data;
  engine::ScopedLogCapture log;
  engine::Runtime rt;
  inj::ContextView* root = nullptr;
};

TEST_F(SaveCommandTest, SignalSavesAndNamesTheClassWithoutNamespace) {
  auto signal = root->context->injectionBinder().GetInstance<SaveSignal>();
  auto record = std::make_shared<SessionLength>();
  record->Length = 42.5f;
  signal->Dispatch(record);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "SessionLength saved to General/session_length")) << log->Dump();
  // value_or turns an unwritten file into a plain mismatch. 42.5 is exact in binary, so the whole
  // text can be compared.
  EXPECT_EQ(engine::FileSystem::ReadFile(data.dir / "General/session_length.data").value_or(""), R"({"Length":42.5})");

  signal->Dispatch(std::make_shared<Escaping>());
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Couldn't save Escaping.")) << log->Dump();
}

TEST_F(SaveCommandTest, SaveButtonSavesTheTimeSinceStart) {
  engine::GameObject* button = engine::GameObject::Create("SaveButton");
  // The parent is set before SaveBtn is added, so the component already sits under the context
  // root when it is created.
  button->transform()->SetParent(root->transform());
  auto* save = button->AddComponent<SaveBtn>();
  rt.RunSeconds(1.0);
  save->OnClick();
  auto text = engine::FileSystem::ReadFile(data.dir / "General/session_length.data");
  ASSERT_TRUE(text) << log->Dump();
  auto json = nlohmann::json::parse(*text);
  EXPECT_NEAR(json["Length"].get<float>(), 1.0f, 0.05f);
}

}  // namespace
