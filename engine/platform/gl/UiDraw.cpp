#include "engine/platform/gl/UiDraw.h"

namespace engine {

void UiDraw::Draw(gl::GlRenderer& renderer, int width, int height) {}

}  // namespace engine
