// Sprite as the UI toolkit sees it: a rectangle of a texture with a pivot, nine-slice borders and
// a pixels-per-unit scale. The renderer owns the real type (engine/render/Sprite.h); until it is
// in the tree this header gives a minimal stand-in with the members the toolkit reads
// (textureRect(), pivot, border, pixelsPerUnit), so UI code compiles against either.
#pragma once

#if __has_include("engine/render/Sprite.h")
#include "engine/render/Sprite.h"
#else

#include "engine/data/Asset.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

#include <string>

namespace engine {

class Sprite : public Asset {
 public:
  std::string texturePath;       ///< resource path of the picture
  Rect rect;                     ///< [Units: texture pixels] from the bottom left
  Vector2 pivot{0.5f, 0.5f};     ///< normalised inside rect
  Vector4 border;                ///< [Units: pixels] left, bottom, right, top (nine-slice)
  float pixelsPerUnit = 100.0f;  ///< [Limit: > 0]

  Rect textureRect() const { return rect; }
  std::string_view TypeName() const override { return "Sprite"; }
};

}  // namespace engine

#endif
