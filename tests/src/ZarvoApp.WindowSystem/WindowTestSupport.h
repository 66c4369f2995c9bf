// An app-like context for window and loading-screen tests: the game's registered types, a
// screen of 1080x1920, and a context view whose context binds the window service and the loading
// screen the way the app context does.
#pragma once

#include "ZarvoApp.LoadingScreen/Binding/LoadingScreenBinder.h"
#include "ZarvoApp.WindowSystem/Binding/WindowServiceBinder.h"
#include "ZarvoApp.WindowSystem/Impl/WindowService.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include <gtest/gtest.h>

namespace window_test {

namespace inj = engine::inject;

class AppLikeTest : public ::testing::Test {
 protected:
  AppLikeTest() {
    spine_test::RegisterTypes();
    engine::Screen::SetSize(1080, 1920);
    rt.CreateScene("Test");
    root = engine::GameObject::Create("App")->AddComponent<inj::ContextView>();
    root->context = inj::Context::Create<spine_test::TestContext>(
        root, inj::ContextStartupFlags::AUTOMATIC, [](spine_test::TestContext& c) {
          ZarvoApp::WindowSystem::Binding::WindowServiceBinder windows;
          windows.BindInjections(c.injectionBinder());
          windows.BindCommands(c.commandBinder());
          ZarvoApp::LoadingScreen::Binding::LoadingScreenBinder loading;
          loading.BindInjections(c.injectionBinder());
          loading.BindCommands(c.commandBinder());
        });
  }

  inj::InjectionBinder& binder() { return root->context->injectionBinder(); }
  ZarvoApp::WindowSystem::Impl::WindowService& service() {
    return *std::dynamic_pointer_cast<ZarvoApp::WindowSystem::Impl::WindowService>(
        binder().GetInstance<ZarvoApp::WindowSystem::Api::IWindowService>());
  }
  /// A copy of a template at the scene root.
  engine::GameObject* Place(const std::string& path) {
    engine::GameObject* t = engine::Resources::Load<engine::GameObject>(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? engine::Instantiate(t) : nullptr;
  }

  engine::ScopedLogCapture log;
  engine::Runtime rt;
  inj::ContextView* root = nullptr;
};

}  // namespace window_test
