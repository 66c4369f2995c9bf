#include "Snackora.Cutscenes/Api/UnluckyCustomerScene.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Cutscenes::Unlucky_Customer {

void UnluckyCustomerScene::Activate() {
  // The ground first: the props may fall as soon as the customer arrives.
  if (_walkway) _walkway->SetActive(true);
  // An active customer is mid-run: activating it again changes nothing.
  if (_customer) _customer->SetActive(true);
  else engine::Debug::LogWarning(std::string(kShortName) + ".Activate: no customer set");
  engine::Vector3 focus = (_focusPos ? _focusPos->position() : transform()->position()) + _camerafocusOffset;
  if (FocusCamera) FocusCamera->Dispatch(focus, [] {});
  if (ZoomCamera) ZoomCamera->Dispatch(SCENE_ZOOM, [] {});
}

void UnluckyCustomerScene::Update() {
  if (_walkway && _walkway->activeSelf() && !(_customer && _customer->activeSelf())) _walkway->SetActive(false);
}

}  // namespace Cutscenes::Unlucky_Customer
