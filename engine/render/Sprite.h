// Sprite: a rectangle of a Texture with a pivot and nine-slice borders, drawn by UI images and
// inline text pictures. Resources::Load<Sprite>("Sprites/coin") makes a sprite of a whole PNG;
// a JSON asset ("$type": "Sprite") can name a texture, a rectangle and borders. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/data/Asset.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

class Sprite : public Asset {
 public:
  std::shared_ptr<Texture> texture;
  Rect rect;                        ///< [Units: texture pixels] from the bottom left; empty: the whole texture
  Vector2 pivot{0.5f, 0.5f};        ///< normalised inside rect
  Vector4 border;                   ///< [Units: pixels] left, bottom, right, top (nine-slice)
  float pixelsPerUnit = 100.0f;     ///< [Limit: > 0]

  /// A sprite covering a whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
  /// rect, or the whole texture when rect is empty.
  Rect textureRect() const;
  /// Texture coordinates of textureRect (u0, v0, u1, v1).
  Vector4 uvRect() const;

  void OnAfterLoad() override;
  ENGINE_CLASS_NAME("Engine.Sprite")
};

}  // namespace engine
