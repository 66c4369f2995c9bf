/*
 * Computes the colour a graphic is drawn with and whether a screen point hits it, and runs the
 * fade of its tint. _fade is the one tween that writes _tint: setting the tint or starting a fade
 * kills the old tween first, so two writers never compete. drawColor and Raycast ask the
 * CanvasGroups at each call and keep no copy.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::Graphic() = default;
Graphic::~Graphic() {
  if (_fade) _fade->Kill();
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::SetTintColor(const Color& c) {
  if (_fade) {
    _fade->Kill();
    _fade.reset();
  }
  _tint = c;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  if (_fade) {
    _fade->Kill();
    _fade.reset();
  }
  Color to = target;
  // Keeps the current RGB, so the white that CrossFadeAlpha passes in is never shown.
  if (!useRGB) to = Color(_tint.r, _tint.g, _tint.b, target.a);
  if (!useAlpha) to.a = _tint.a;
  // An inactive object gets the end colour at once instead of a tween.
  if (duration <= 0.0f || !Runtime::Exists() || !gameObject() || !gameObject()->activeInHierarchy()) {
    _tint = to;
    return;
  }
  // The lambdas hold a Ref and test it at each step, so a step that finds it empty writes nothing.
  Ref<Graphic> self(this);
  auto t = tween::To<Color>([self] { return self ? self->_tint : Color::white(); },
                            [self](const Color& c) {
                              if (self) self->_tint = c;
                            },
                            to, duration);
  t->SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).SetLink(this);
  _fade = t;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

Color Graphic::drawColor() const {
  Color c = _color * _tint;
  c.a *= CanvasGroup::AlphaFor(gameObject());
  return c;
}

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) const {
  RectTransform* rt = rectTransform();
  if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera)) return false;
  return CanvasGroup::BlocksRaycastsFor(gameObject());
}

void Graphic::OnDisable() {
  if (_fade) {
    _fade->Kill(true);  // land on the target tint
    _fade.reset();
  }
}

}  // namespace engine
