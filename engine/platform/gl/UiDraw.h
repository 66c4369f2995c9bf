// UiDraw: the overlay pass of the GL renderer. Draws the UI canvases in their draw order
// (Canvas::CollectSortingRoots: world and camera canvases first, then overlay canvases by
// sortingOrder; inside a canvas parents before children, later siblings on top):
//   - screen-space canvases in screen pixels over the scene;
//   - world-space canvases inside the scene with the main camera (or the canvas's worldCamera),
//     depth tested against what the cameras drew.
// Images: simple, nine-slice (sprite border), filled (horizontal, vertical, radial, through
// Image::FilledPolygon); text through TextLayout with the Text's font (default
// "Fonts/DejaVuSans"), inline pictures from Text::sprites. Colours are Graphic::drawColor()
// (canvas groups included). Main thread only; needs the renderer's GL context current.
#pragma once

#include "engine/platform/gl/GlRenderer.h"

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Image;
class Text;

class UiDraw {
 public:
  void Draw(gl::GlRenderer& renderer, int width, int height);

 private:
  void DrawImage(gl::GlRenderer& r, const Image& image, const glm::mat4& mvp, bool depth);
  void DrawText(gl::GlRenderer& r, const Text& text, const glm::mat4& mvp, bool depth);

  std::vector<Canvas*> _roots;
  std::vector<Graphic*> _graphics;
  std::vector<gl::UiVertex> _vertices;
  std::vector<Vector2> _positions, _uv01;
};

}  // namespace engine
