// TargetExtended: one extra visual target of a ButtonExtended with its own transition kind.
// Edited as an element of the button's _extendedTargets list.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.UI.ExtendedButton/Api/ExtendedHooks.h"
#include "ZarvoApp.UI.ExtendedButton/Api/ExtendedTransitions.h"

#include "engine/data/Asset.h"
#include "engine/math/Color.h"
#include "engine/ui/Selectable.h"

#include <memory>

namespace engine {
class Graphic;
class Image;
}  // namespace engine

namespace ZarvoApp::UI::ExtendedButton::Api {

class ExtendedUIAnimation;

/// Materials per state, for Material targets (a text's font material).
struct MaterialState {
  ENGINE_CLASS_NAME("ZarvoApp.UI.ExtendedButton.Api.MaterialState")
  std::shared_ptr<engine::Asset> normalMat;
  std::shared_ptr<engine::Asset> pressedMat;
  std::shared_ptr<engine::Asset> selectedMat;
  std::shared_ptr<engine::Asset> highlightedMat;
  std::shared_ptr<engine::Asset> disabledMat;
  /// The material of a state; none outside the five states.
  std::shared_ptr<engine::Asset> For(ExtendedSelectionState state) const;
};

class TargetExtended {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.UI.ExtendedButton.Api.TargetExtended")
  bool _isActive = true;                      ///< a false target ignores everything
  engine::Ref<engine::Graphic> _targetGraphic;
  ExtendedTransitions _transition = ExtendedTransitions::ColorTint;
  engine::ColorBlock _colors = engine::ColorBlock::defaultColorBlock();
  engine::SpriteState _spriteState;
  MaterialState _materialState;
  bool _isImage = true;                       ///< whether the graphic may be treated as an image

  /// Shows `state` on the target (see ButtonExtended).
  void DoTransitionState(ExtendedSelectionState state, bool instant);

  bool IsActive() const { return _isActive; }
  ExtendedTransitions transition() const { return _transition; }
  /// The graphic's ExtendedUIAnimation, looked up once (Animation targets only).
  ExtendedUIAnimation* Animation();
  /// The graphic as an image, when _isImage and it is one.
  engine::Image* image();
  /// Makes `value` the target's image and its graphic.
  void set_image(engine::Image* value);

  // Last chosen values.
  engine::Color _tintColor;
  std::shared_ptr<engine::Sprite> _transitionSprite;
  std::shared_ptr<engine::Asset> _material;

 private:
  engine::Ref<engine::GameObject> _cachedGameObject;
  engine::Ref<engine::Image> _image;
  engine::Ref<ExtendedUIAnimation> _cachedExtendedUIAnimation;
  bool _animationLookedUp = false;
};

}  // namespace ZarvoApp::UI::ExtendedButton::Api
