// UiDraw: the overlay pass of the GL renderer: draws the UI canvases (screen-space ones over
// the scene, world-space ones inside it) through the renderer's quad batch. Main thread only.
#pragma once

#include "engine/platform/gl/GlRenderer.h"

namespace engine {

class UiDraw {
 public:
  void Draw(gl::GlRenderer& renderer, int width, int height);
};

}  // namespace engine
