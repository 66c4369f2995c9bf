// InitializeDefaultCamera: a step of the game's start sequence that puts the scene's idle camera
// behind ICameraController in the context's injection binder, so the camera signals reach it.
// Without an idle camera in the scene it logs an error and binds nothing (the camera signals are
// then dropped with a warning).
#pragma once

#include "engine/core/ClassName.h"
#include "engine/inject/Command.h"

namespace ZarvoApp::TopDownCamera::Binding {

class InitializeDefaultCamera : public engine::inject::Command {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.TopDownCamera.Binding.InitializeDefaultCamera")
  void Execute() override;
};

}  // namespace ZarvoApp::TopDownCamera::Binding
