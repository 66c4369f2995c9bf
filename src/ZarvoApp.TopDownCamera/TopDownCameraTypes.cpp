/*
 * Enters the camera module's scene components in the engine's type registry, one chained statement
 * per component. Each Field call pairs a name string with a pointer to the member it stands for.
 * The string is written separately from the pointer, so renaming a member leaves its registered
 * name unchanged until the string is edited too.
 */
#include "ZarvoApp.TopDownCamera/TopDownCameraTypes.h"

#include "ZarvoApp.TopDownCamera/Api/CameraController.h"
#include "ZarvoApp.TopDownCamera/Api/CameraViewBlocker.h"
#include "ZarvoApp.TopDownCamera/Imp/Default/IdleCameraController.h"
#include "engine/data/TypeFields.h"

namespace ZarvoApp::TopDownCamera {

void RegisterTopDownCameraTypes() {
  using engine::TypeRegistry;
  using namespace Imp::Default;
  // No fields: its limits are compile-time constants and the rest is touch state gathered while
  // running.
  TypeRegistry::Component<InputManager>();
  TypeRegistry::Component<CameraViewBounds>()
      .Field("_boundsCenter", &CameraViewBounds::_boundsCenter)
      .Field("_boundsSize", &CameraViewBounds::_boundsSize)
      .Field("_showVolume", &CameraViewBounds::_showVolume)
      .Field("_boundsColor", &CameraViewBounds::_boundsColor);
  // The first field is a member that shares its name with the component type registered above.
  TypeRegistry::Component<IdleCameraController>()
      .Field("CameraViewBounds", &IdleCameraController::CameraViewBounds)
      .Field("_mainCamera", &IdleCameraController::_mainCamera)
      .Field("_moveSpeed", &IdleCameraController::_moveSpeed)
      .Field("_zoomSpeed", &IdleCameraController::_zoomSpeed)
      .Field("_movementSmoothness", &IdleCameraController::_movementSmoothness)
      .Field("_zoomOutMinMax", &IdleCameraController::_zoomOutMinMax)
      .Field("_zoomSmoothness", &IdleCameraController::_zoomSmoothness)
      .Field("_startViewMin", &IdleCameraController::_startViewMin)
      .Field("_startViewMax", &IdleCameraController::_startViewMax)
      .Field("_groundsMin", &IdleCameraController::_groundsMin)
      .Field("_groundsMax", &IdleCameraController::_groundsMax);
  // Qualified because the using directive for Api comes only after this statement.
  TypeRegistry::Component<Api::CameraViewBlocker>();

  using namespace Api;
  TypeRegistry::Component<CameraController>();
  TypeRegistry::Component<CameraComponent>();
  TypeRegistry::Component<CameraZoom>()
      .Field("smoothing", &CameraZoom::smoothing)
      .Field("minZoom", &CameraZoom::minZoom)
      .Field("maxZoom", &CameraZoom::maxZoom);
  // Separate from the zoom's smoothing: the same field name is bound to a different class's
  // member.
  TypeRegistry::Component<CameraMovement>().Field("smoothing", &CameraMovement::smoothing);
}

}  // namespace ZarvoApp::TopDownCamera
