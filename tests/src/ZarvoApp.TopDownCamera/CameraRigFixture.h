// A camera rig built in code like the game's: InputManager, IdleCameraController and
// CameraViewBounds on the rig, a perspective camera looking down on the ground from a child, and
// a UI event system in the scene.
#pragma once

#include "ZarvoApp.TopDownCamera/Imp/Default/IdleCameraController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

namespace camera_test {

using namespace ZarvoApp::TopDownCamera::Imp::Default;
using engine::Input;
using engine::Vector2;
using engine::Vector3;

struct RigFixture : ::testing::Test {
  engine::Runtime rt;
  engine::EventSystem* eventSystem = nullptr;
  engine::GameObject* rig = nullptr;
  engine::Camera* camera = nullptr;
  InputManager* input = nullptr;
  IdleCameraController* controller = nullptr;
  CameraViewBounds* bounds = nullptr;

  RigFixture() {
    engine::Screen::SetSize(1280, 720);
    engine::Time::set_timeScale(1.0f);
    eventSystem = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  ~RigFixture() override {
    engine::Time::set_timeScale(1.0f);
    engine::Application::SetDevelopmentBuild(false);
    engine::ScriptedInput::Stop();
  }

  /// Builds the rig at the origin; `setup` may change fields before the components wake.
  void BuildRig(bool orthographic = false, const std::function<void()>& setup = {}) {
    rig = engine::GameObject::Create("CameraRig");
    rig->SetActive(false);
    auto* camObject = engine::GameObject::Create("Main Camera");
    camObject->set_tag("MainCamera");
    camObject->transform()->SetParent(rig->transform(), false);
    camObject->transform()->set_localPosition({0, 30, -25});
    camObject->transform()->set_localEulerAngles({50, 0, 0});
    camera = camObject->AddComponent<engine::Camera>();
    camera->orthographic = orthographic;
    camera->fieldOfView = 30.0f;
    camera->orthographicSize = 20.0f;
    input = rig->AddComponent<InputManager>();
    bounds = rig->AddComponent<CameraViewBounds>();
    bounds->_boundsSize = {40, 20, 40};
    controller = rig->AddComponent<IdleCameraController>();
    controller->CameraViewBounds = bounds;
    controller->_mainCamera = camera;
    if (setup) setup();
    rig->SetActive(true);
  }
};

}  // namespace camera_test
