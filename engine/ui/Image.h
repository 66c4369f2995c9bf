// Image: a Graphic showing a sprite (or a plain colour without one), drawn simple (stretched),
// sliced (nine-slice by the sprite border), tiled, or filled: only fillAmount of it is shown,
// cut horizontally or vertically from fillOrigin, or swept radially (90, 180 or 360 degrees)
// from fillOrigin, clockwise or not. overrideSprite (set by sprite-swap transitions) replaces
// the sprite while set. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <vector>

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  /// fillOrigin values per method.
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int32_t fillOrigin = 0;
  bool fillClockwise = true;
  bool fillCenter = true;
  bool preserveAspect = false;

  /// The sprite that shows: the override while set, else `sprite`.
  std::shared_ptr<Sprite> overrideSprite() const { return _override ? _override : sprite; }
  void set_overrideSprite(std::shared_ptr<Sprite> s) { _override = std::move(s); }
  const std::shared_ptr<Sprite>& activeSprite() const { return _override ? _override : sprite; }

  float fillAmount() const { return _fillAmount; }
  void set_fillAmount(float v);  ///< clamped to 0..1

  /// The rectangle sized to the sprite's pixels (anchors collapsed to anchorMin, so the size holds).
  void SetNativeSize() override;

  /// The shown part for the renderer, in local space, with matching normalised coordinates
  /// (0..1 over the rectangle): one convex polygon (counter-clockwise), or for radial fills
  /// several convex pieces, each followed by a NaN point. Empty for fillAmount 0;
  /// Simple/Sliced/Tiled images give the whole rectangle.
  void FilledPolygon(std::vector<Vector2>& positions, std::vector<Vector2>& uv01) const;

  ENGINE_CLASS_NAME("Engine.UI.Image")

 private:
  std::shared_ptr<Sprite> _override;
  float _fillAmount = 1.0f;
};

}  // namespace engine
