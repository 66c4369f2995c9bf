// The tweening library's shortcuts on UI components, each targeting the component it animates
// (tween::Kill(component) stops them): DOAnchorPos (+X/Y), DOSizeDelta, DOShakeAnchorPos, DOFade
// (CanvasGroup, Graphic), DOColor (Graphic), DOFillAmount (Image). Same defaults as the shortcuts
// of engine/tween/Tweens.h, which this header includes. Main thread only.
#pragma once

#include "engine/tween/Tweens.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace tween {

std::shared_ptr<Tweener<Vector2>> DOAnchorPos(RectTransform* t, const Vector2& to, float duration, bool snapping = false);
std::shared_ptr<Tweener<float>> DOAnchorPosX(RectTransform* t, float to, float duration);
std::shared_ptr<Tweener<float>> DOAnchorPosY(RectTransform* t, float to, float duration);
std::shared_ptr<Tweener<Vector2>> DOSizeDelta(RectTransform* t, const Vector2& to, float duration);
std::shared_ptr<ShakeTween> DOShakeAnchorPos(RectTransform* t, float duration, Vector2 strength, int vibrato = 10,
                                             float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
std::shared_ptr<Tweener<float>> DOFade(CanvasGroup* g, float to, float duration);
std::shared_ptr<Tweener<float>> DOFade(Graphic* g, float to, float duration);
std::shared_ptr<Tweener<Color>> DOColor(Graphic* g, const Color& to, float duration);
std::shared_ptr<Tweener<float>> DOFillAmount(Image* image, float to, float duration);

}  // namespace tween

}  // namespace engine
