/*
 * Registers the camera signals as shared instances and maps each one to the command that carries
 * it out. The signal type is the key in both steps, so a new signal needs a line in each method.
 */
#include "ZarvoApp.TopDownCamera/Binding/TopDownCameraBinder.h"

#include "ZarvoApp.TopDownCamera/Binding/CameraCommands.h"
#include "ZarvoApp.TopDownCamera/Binding/CameraSignals.h"

namespace ZarvoApp::TopDownCamera::Binding {

namespace {
// Repeated calls for one signal type keep the first instance, so existing holders and later
// contexts dispatch on the same object.
template <class S>
void BindShared(engine::inject::IInjectionBinder& binder) {
  // Cross-context bindings outlive the game context; binding them again would replace the
  // instance the launcher's objects may already hold.
  if (!binder.HasBinding<S>()) binder.Bind<S>().ToSingleton().CrossContext();
}
}  // namespace

TopDownCameraBinder& TopDownCameraBinder::BindInjections(engine::inject::IInjectionBinder& injectionBinder) {
  BindShared<ZoomCameraSignal>(injectionBinder);
  BindShared<FocusCameraSignal>(injectionBinder);
  BindShared<FocusCameraDurationSignal>(injectionBinder);
  BindShared<FrameCameraSignal>(injectionBinder);
  return *this;
}

// Unlike the signals, these mappings are made on each call with no check for an earlier one.
TopDownCameraBinder& TopDownCameraBinder::BindCommands(engine::inject::ICommandBinder& commandBinder) {
  commandBinder.Bind<ZoomCameraSignal>().To<ZoomCameraCommand>();
  commandBinder.Bind<FocusCameraSignal>().To<FocusCameraCommand>();
  commandBinder.Bind<FocusCameraDurationSignal>().To<FocusCameraDurationCommand>();
  commandBinder.Bind<FrameCameraSignal>().To<FrameCameraCommand>();
  return *this;
}

}  // namespace ZarvoApp::TopDownCamera::Binding
