// A "GameRoot" whose context binds the camera's focus and zoom signals, with listeners that
// record what the scene under it asks of the camera.
#pragma once

#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include "ZarvoApp.TopDownCamera/Api/CameraSignals.h"
#include "engine/core/GameObject.h"

#include <functional>

namespace cutscene_test {

// Create the root before the scene under test, which is then placed beneath it to reach these
// signals. The listeners keep both functions, so whatever those capture by reference must live as
// long as signals may be sent.
inline engine::inject::ContextView* MakeGameRootWithCameraSignals(std::function<void(engine::Vector3)> onFocus,
                                                                  std::function<void(float)> onZoom) {
  namespace inj = engine::inject;
  using ZarvoApp::TopDownCamera::Binding::FocusCameraSignal;
  using ZarvoApp::TopDownCamera::Binding::ZoomCameraSignal;
  auto* root = engine::GameObject::Create("GameRoot")->AddComponent<inj::ContextView>();
  // Singleton bindings matter here: the listeners below and the scene must get the same signal
  // object, or requests would go unheard.
  root->context = inj::Context::Create<spine_test::TestContext>(root, inj::ContextStartupFlags::AUTOMATIC, [](spine_test::TestContext& c) {
    c.injectionBinder().Bind<FocusCameraSignal>().ToSingleton();
    c.injectionBinder().Bind<ZoomCameraSignal>().ToSingleton();
  });
  auto& binder = root->context->injectionBinder();
  // The camera callback that comes with a request is dropped without being called, so nothing sent
  // through these signals is told that the camera arrived.
  binder.GetInstance<FocusCameraSignal>()->AddListener(
      [onFocus = std::move(onFocus)](engine::Vector3 p, ZarvoApp::TopDownCamera::Api::CameraCallback) { onFocus(p); });
  binder.GetInstance<ZoomCameraSignal>()->AddListener(
      [onZoom = std::move(onZoom)](float z, ZarvoApp::TopDownCamera::Api::CameraCallback) { onZoom(z); });
  return root;
}

}  // namespace cutscene_test
