#include "ZarvoApp.TopDownCamera/Binding/InitializeDefaultCamera.h"

#include "ZarvoApp.TopDownCamera/Imp/Default/IdleCameraController.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/inject/InjectionBinder.h"

namespace ZarvoApp::TopDownCamera::Binding {

namespace {
using Imp::Default::IdleCameraController;

// Stands for the scene's idle camera in the binder: the binding may outlive the rig (it is a
// scene object), and a request after the rig is gone must not reach a destroyed component.
class SceneCameraController final : public Api::ICameraController {
 public:
  explicit SceneCameraController(IdleCameraController* c) : _camera(c) {}
  void FocusAt(const engine::Vector3& p, Api::CameraCallback cb) override {
    if (Alive("FocusAt")) _camera->FocusAt(p, std::move(cb));
  }
  void FocusAt(const engine::Vector3& p, float duration, Api::CameraCallback cb) override {
    if (Alive("FocusAt")) _camera->FocusAt(p, duration, std::move(cb));
  }
  void ZoomTo(float z, Api::CameraCallback cb) override {
    if (Alive("ZoomTo")) _camera->ZoomTo(z, std::move(cb));
  }
  void FrameGround(const engine::Vector3& c, engine::Vector2 size, Api::CameraCallback cb) override {
    if (Alive("FrameGround")) _camera->FrameGround(c, size, std::move(cb));
  }

 private:
  bool Alive(const char* op) const {
    if (_camera) return true;
    engine::Debug::LogWarning(engine::LogPrefix(IdleCameraController::kShortName, op) + "the scene's camera rig is gone; the request is dropped.");
    return false;
  }
  engine::Ref<IdleCameraController> _camera;
};

// An active rig first; else one not woken yet (the start sequence may run while the scene is
// still being activated, before the rig's turn).
IdleCameraController* FindIdleCamera() {
  for (bool includeInactive : {false, true})
    for (engine::Scene* scene : engine::Runtime::Get().loadedScenes())
      for (engine::GameObject* root : scene->rootObjects())
        if (auto* c = root->GetComponentInChildren<IdleCameraController>(includeInactive)) return c;
  return nullptr;
}
}  // namespace

void InitializeDefaultCamera::Execute() {
  IdleCameraController* camera = FindIdleCamera();
  if (!camera) {
    engine::Debug::LogError(engine::LogPrefix(InitializeDefaultCamera::kShortName, "Execute") + "the scene has no IdleCameraController; camera signals will be dropped.");
    return;
  }
  auto& binder = injectionBinder();
  if (binder.HasBinding<Api::ICameraController>()) binder.Unbind<Api::ICameraController>();
  binder.Bind<Api::ICameraController>().ToValue(std::make_shared<SceneCameraController>(camera));
}

}  // namespace ZarvoApp::TopDownCamera::Binding
