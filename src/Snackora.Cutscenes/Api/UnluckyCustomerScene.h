// UnluckyCustomerScene: starts the unlucky-customer gag: activates the customer (which runs it
// from the start, unless it is still active) and points the camera at the spot (focus on
// `_focusPos` + `_camerafocusOffset`, zoom 10). The customer walks on the restaurant's navigation
// mesh; `_walkway` (optional) is the gag's own ground, the colliders the tray's props land on,
// active only while the customer is. A view of the game context. Main thread only.
#pragma once

#include "ZarvoApp.TopDownCamera/Api/CameraSignals.h"
#include "engine/core/ClassName.h"
#include "engine/core/GameObject.h"
#include "engine/inject/View.h"

namespace Cutscenes::Unlucky_Customer {

class UnluckyCustomerScene : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("Cutscenes.Unlucky_Customer.UnluckyCustomerScene")
  static constexpr float SCENE_ZOOM = 10.0f;

  engine::inject::Inject<ZarvoApp::TopDownCamera::Binding::FocusCameraSignal> FocusCamera{this, engine::inject::Optional};
  engine::inject::Inject<ZarvoApp::TopDownCamera::Binding::ZoomCameraSignal> ZoomCamera{this, engine::inject::Optional};

  engine::Ref<engine::GameObject> _customer;
  engine::Ref<engine::Transform> _focusPos;
  engine::Vector3 _camerafocusOffset;
  engine::Ref<engine::GameObject> _walkway;  ///< optional

  void Activate();
  void Update() override;
};

}  // namespace Cutscenes::Unlucky_Customer
