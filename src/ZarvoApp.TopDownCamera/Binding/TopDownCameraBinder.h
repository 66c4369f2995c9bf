// TopDownCameraBinder: registers the camera module in a context - the three camera signals as
// cross-context singletons, and the commands they run. The game context calls BindInjections,
// then BindCommands, while it maps its bindings.
#pragma once

#include "engine/inject/CommandBinder.h"
#include "engine/inject/InjectionBinder.h"

namespace ZarvoApp::TopDownCamera::Binding {

class TopDownCameraBinder {
 public:
  /// ZoomCameraSignal, FocusCameraSignal, FocusCameraDurationSignal, in this order. A signal
  /// already shared from an earlier game context (the scene loaded again) is kept.
  TopDownCameraBinder& BindInjections(engine::inject::IInjectionBinder& injectionBinder);
  TopDownCameraBinder& BindCommands(engine::inject::ICommandBinder& commandBinder);
};

}  // namespace ZarvoApp::TopDownCamera::Binding
