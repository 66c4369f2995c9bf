/*
 * Each shortcut pairs a getter with a setter for one property and hands them to OfComponent or
 * Shake, which build the tween. Shortcuts for a single channel read the current vector or colour
 * at each write and replace only their own part, so tweens on different channels can run side by
 * side.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

std::shared_ptr<Tweener<Vector2>> DOAnchorPos(RectTransform* t, const Vector2& to, float duration, bool snapping) {
  auto tw = OfComponent<Vector2>(t, [](RectTransform& x) { return x.anchoredPosition(); },
                        [](RectTransform& x, const Vector2& v) { x.set_anchoredPosition(v); }, to, duration);
  tw->SetSnapping(snapping);
  return tw;
}
std::shared_ptr<Tweener<float>> DOAnchorPosX(RectTransform* t, float to, float duration) {
  return OfComponent<float>(t, [](RectTransform& x) { return x.anchoredPosition().x; },
                   [](RectTransform& x, const float& v) { Vector2 p = x.anchoredPosition(); p.x = v; x.set_anchoredPosition(p); },
                   to, duration);
}
std::shared_ptr<Tweener<float>> DOAnchorPosY(RectTransform* t, float to, float duration) {
  return OfComponent<float>(t, [](RectTransform& x) { return x.anchoredPosition().y; },
                   [](RectTransform& x, const float& v) { Vector2 p = x.anchoredPosition(); p.y = v; x.set_anchoredPosition(p); },
                   to, duration);
}
std::shared_ptr<Tweener<Vector2>> DOSizeDelta(RectTransform* t, const Vector2& to, float duration) {
  return OfComponent<Vector2>(t, [](RectTransform& x) { return x.sizeDelta(); },
                     [](RectTransform& x, const Vector2& v) { x.set_sizeDelta(v); }, to, duration);
}
std::shared_ptr<ShakeTween> DOShakeAnchorPos(RectTransform* t, float duration, Vector2 strength, int vibrato,
                                             float randomness, bool snapping, bool fadeOut) {
  // Shake gets plain closures instead of the component, so both hold a Ref and test it on each
  // call. Once the component is gone the getter yields zero and the setter does nothing; a
  // captured raw pointer would dangle.
  Ref<RectTransform> ref(t);
  auto tw = Shake([ref] { return ref ? Vector3(ref->anchoredPosition()) : Vector3(); },
                  [ref](const Vector3& v) {
                    if (ref) ref->set_anchoredPosition(Vector2(v.x, v.y));
                  },
                  duration, Vector3(strength.x, strength.y, 0.0f), vibrato, randomness, snapping, fadeOut);
  // The closures do not reveal which component they move, so the target is set by hand;
  // tween::Kill(component) relies on it.
  tw->SetTarget(static_cast<const Object*>(t));
  return tw;
}
std::shared_ptr<Tweener<float>> DOFade(CanvasGroup* g, float to, float duration) {
  return OfComponent<float>(g, [](CanvasGroup& x) { return x.alpha(); }, [](CanvasGroup& x, const float& v) { x.set_alpha(v); }, to, duration);
}
std::shared_ptr<Tweener<float>> DOFade(Graphic* g, float to, float duration) {
  // Takes only alpha from the tween and the rest from the current colour. A DOColor running on the
  // same graphic writes alpha too, so the two would overwrite each other.
  return OfComponent<float>(g, [](Graphic& x) { return x.color().a; },
                   [](Graphic& x, const float& v) { x.set_color(x.color().WithAlpha(v)); }, to, duration);
}
std::shared_ptr<Tweener<Color>> DOColor(Graphic* g, const Color& to, float duration) {
  // Alpha is animated with the other channels: a target with alpha 1 brings a faded graphic back
  // into view.
  return OfComponent<Color>(g, [](Graphic& x) { return x.color(); }, [](Graphic& x, const Color& v) { x.set_color(v); }, to, duration);
}
std::shared_ptr<Tweener<float>> DOFillAmount(Image* image, float to, float duration) {
  return OfComponent<float>(image, [](Image& x) { return x.fillAmount(); }, [](Image& x, const float& v) { x.set_fillAmount(v); },
                   to, duration);
}

}  // namespace engine::tween
