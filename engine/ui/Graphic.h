// Graphic: base of everything a canvas draws (Image, Text). It owns the element's colour, whether
// ray casts can hit it, and a separate transition tint (the colour Selectables cross-fade for
// their state transitions), so that a button's authored colour is kept while it is tinted.
// The renderer draws drawColor() = color * tint, with alpha also multiplied by the CanvasGroups
// above; the rectangle is rectTransform()->rect() in the object's local space (world corners:
// GetWorldCorners; screen pixels under an overlay canvas). Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/data/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <memory>

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Tween;

class Graphic : public Component {
 public:
  Graphic();
  ~Graphic() override;

  Color color() const { return _color; }
  void set_color(const Color& c) { _color = c; }
  bool raycastTarget = true;
  /// Optional material for the renderer (the renderer's Material type); nullptr: the default one.
  std::shared_ptr<Asset> material;

  RectTransform* rectTransform() const;
  /// Nearest canvas on this object or above, or nullptr.
  Canvas* canvas() const;

  /// Transition tint (white when untinted).
  Color tintColor() const { return _tint; }
  void SetTintColor(const Color& c);
  /// Fades the tint to `target` over `duration` seconds (0: at once). Without `useAlpha` the tint
  /// keeps its alpha; with `useRGB` false only alpha changes. A new fade replaces a running one.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  /// color * tint, alpha times the CanvasGroups above.
  Color drawColor() const;
  /// Whether a ray cast at this screen point may hit the graphic (rectangle and groups); the
  /// ray caster has already checked that it is drawn and a raycast target.
  virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;
  /// Sizes the rectangle to the graphic's own content size (sprites); nothing by default.
  virtual void SetNativeSize() {}

  void OnDisable() override;
  ENGINE_CLASS_NAME("Engine.UI.Graphic")

 private:
  Color _color = Color::white();
  Color _tint = Color::white();
  std::shared_ptr<Tween> _fade;
};

}  // namespace engine
