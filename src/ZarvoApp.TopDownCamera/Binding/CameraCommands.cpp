/*
 * Each command checks that a camera is bound, then hands the signal's values to it in one call.
 * Without a camera the request ends at the warning, and its completion callback is not called.
 */
#include "ZarvoApp.TopDownCamera/Binding/CameraCommands.h"

#include "engine/core/Debug.h"

namespace ZarvoApp::TopDownCamera::Binding {

namespace {
bool HasCamera(const engine::inject::Inject<Api::ICameraController>& camera, const char* command) {
  if (camera) return true;
  engine::Debug::LogWarning(std::string(command) +
                            ".Execute: no camera is bound yet (InitializeDefaultCamera has not run); the request is dropped.");
  return false;
}
// An unset callback becomes an empty std::function, which throws if called, so the receiver has to
// test it first.
Api::CameraCallback CallbackOf(const engine::inject::Inject<Api::CameraCallback>& cb) { return cb ? *cb : Api::CameraCallback{}; }
}  // namespace

void FocusCameraCommand::Execute() {
  if (HasCamera(Camera, "FocusCameraCommand")) Camera->FocusAt(*Position, CallbackOf(Callback));
}

void FocusCameraDurationCommand::Execute() {
  // Passing the duration selects the timed overload of FocusAt.
  if (HasCamera(Camera, "FocusCameraDurationCommand")) Camera->FocusAt(*Position, *Duration, CallbackOf(Callback));
}

void FrameCameraCommand::Execute() {
  if (HasCamera(Camera, "FrameCameraCommand")) Camera->FrameGround(*Centre, *Size, CallbackOf(Callback));
}

void ZoomCameraCommand::Execute() {
  if (HasCamera(Camera, "ZoomCameraCommand")) Camera->ZoomTo(*ZoomValue, CallbackOf(Callback));
}

}  // namespace ZarvoApp::TopDownCamera::Binding
