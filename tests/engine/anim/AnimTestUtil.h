// Shared set-up of the animation tests: engine types registered, a runtime with one scene, and
// controllers, clips and timelines read from inline JSON the way the asset loader reads files.
#pragma once

#include "engine/EngineTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeFields.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::animtest {

template <class T>
std::shared_ptr<T> AssetFromJson(const char* text) {
  Json j = Json::parse(text);
  ReadContext ctx;
  ctx.file = "inline";
  auto a = std::dynamic_pointer_cast<T>(detail::InlineAsset(j, ctx));
  ctx.RunFixups();
  return a;
}

/// What the probe behaviours saw, in order: "enter Walk on Customer", "exit Walk on Customer".
inline std::vector<std::string>& Seen() {
  static std::vector<std::string> seen;
  return seen;
}

class ProbeBehaviour : public StateMachineBehaviour {
 public:
  ENGINE_CLASS_NAME("Tests.Anim.ProbeBehaviour")
  void OnStateEnter(Animator& a, const AnimatorStateInfo& info, int32_t layer) override { Note("enter", a, info, layer); }
  void OnStateExit(Animator& a, const AnimatorStateInfo& info, int32_t layer) override { Note("exit", a, info, layer); }
  int updates = 0;
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int32_t) override { ++updates; }

 private:
  static void Note(const char* what, Animator& a, const AnimatorStateInfo& info, int32_t layer) {
    const char* state = "?";
    for (const char* n : {"Idle", "Walk", "Eat", "Panic", "A", "B", "C"})
      if (info.IsName(n)) state = n;
    Seen().push_back(std::string(what) + " " + state + " on " + a.gameObject()->name() + " layer " + std::to_string(layer));
  }
};

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    StateMachineBehaviour::Register<ProbeBehaviour>();
    Seen().clear();
    rt = std::make_unique<Runtime>();
    rt->CreateScene("Test");
  }
  void TearDown() override { rt.reset(); }

  /// An object named `name` with a child "Body" and an animator running `controller`.
  Animator* MakeAnimated(const std::shared_ptr<AnimatorController>& controller, const char* name = "Customer") {
    GameObject* go = GameObject::Create(name);
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(go->transform(), false);
    auto* a = go->AddComponent<Animator>();
    a->controller = controller;
    return a;
  }

  std::unique_ptr<Runtime> rt;
};

/// Reads resources from tests/fixtures/anim (no project settings there) and puts the game's
/// folder back afterwards.
class AnimFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    _oldResources = Application::resourcesPath();
    Application::SetResourcesPath(std::string(SNACKORA_TEST_FIXTURES) + "/anim");
    Runtime::Options options;
    options.loadProjectSettings = false;
    rt = std::make_unique<Runtime>(std::move(options));
    rt->CreateScene("Test");
  }
  void TearDown() override {
    rt.reset();
    Application::SetResourcesPath(_oldResources);
  }
  std::unique_ptr<Runtime> rt;

 private:
  std::string _oldResources;
};

}  // namespace engine::animtest
