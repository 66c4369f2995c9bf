// CanvasScaler: how many screen pixels one unit of a screen-space root canvas covers.
//   ConstantPixelSize    scaleFactor as set.
//   ScaleWithScreenSize  the screen compared with referenceResolution: MatchWidthOrHeight blends
//                        the width and height ratios logarithmically by matchWidthOrHeight (0
//                        width, 1 height); Expand takes the smaller ratio, Shrink the larger.
// Read by the Canvas on the same object. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;                    ///< [Limit: > 0] ConstantPixelSize
  Vector2 referenceResolution{800.0f, 600.0f}; ///< [Units: canvas units] ScaleWithScreenSize
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;             ///< [Limit: 0..1]

  /// The factor for a screen of that size.
  float ComputeScaleFactor(float screenWidth, float screenHeight) const;

  ENGINE_CLASS_NAME("Engine.UI.CanvasScaler")
};

}  // namespace engine
