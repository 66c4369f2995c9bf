// Tweener<T>: a tween of one value (float, Vector2, Vector3, Color, or any T with TweenLerp,
// TweenAdd and TweenSnap overloads), reached through a getter and a setter that
// CallableTweener<T, Get, Set> keeps as their own types, so a frame's step calls the setter
// directly (through std::function only where the caller handed one). Made by tween::To; see
// Tween.h for timing.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

#include <cmath>
#include <functional>
#include <memory>

namespace engine {

inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenLerp(const Vector2& a, const Vector2& b, float t) { return Vector2::LerpUnclamped(a, b, t); }
inline Vector3 TweenLerp(const Vector3& a, const Vector3& b, float t) { return Vector3::LerpUnclamped(a, b, t); }
inline Color TweenLerp(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
inline float TweenAdd(float a, float b) { return a + b; }
inline Vector2 TweenAdd(const Vector2& a, const Vector2& b) { return a + b; }
inline Vector3 TweenAdd(const Vector3& a, const Vector3& b) { return a + b; }
inline Color TweenAdd(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float TweenSnap(float v) { return std::round(v); }
inline Vector2 TweenSnap(const Vector2& v) { return {std::round(v.x), std::round(v.y)}; }
inline Vector3 TweenSnap(const Vector3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
inline Color TweenSnap(const Color& v) { return v; }

/// The tween of one value; CallableTweener below reaches it through a getter and a setter.
template <class T>
class Tweener : public Tween {
 public:
  /// Plays from `from` to the current value instead (the value jumps to `from` at once).
  Tweener& From(const T& from) {
    _hasFrom = true;
    _from = from;
    return *this;
  }
  /// Rounds applied values to whole numbers.
  Tweener& SetSnapping(bool snap) {
    _snap = snap;
    return *this;
  }
  /// Fixes the start value instead of reading it at the first move.
  Tweener& SetStartValue(const T& start) {
    _hasStart = true;
    _startSetting = start;
    return *this;
  }
  /// Called with the start value read at the first move; may adjust start and end (rotations
  /// take the short way this way).
  Tweener& SetStartupFix(std::function<void(T& start, T& end)> fn) {
    _fix = fn ? std::make_unique<std::function<void(T&, T&)>>(std::move(fn)) : nullptr;
    return *this;
  }
  const T& startValue() const { return _start; }
  const T& endValue() const { return _end; }

 protected:
  Tweener(const T& end, float duration) : Tween(duration), _end(end), _endSetting(end) {}
  /// The value now; read once, when the tween first moves.
  virtual T Read() = 0;
  /// The value for the eased fraction `e` of loop `loop`.
  T ValueAt(float e, int loop) const {
    // Incremental loops carry on along the same line: loop n runs from start + n * change.
    if (loop > 0 && incremental()) e += static_cast<float>(loop);
    T v = e == 1.0f ? _end : (e == 0.0f ? _start : TweenLerp(_start, _end, e));
    return _snap ? TweenSnap(v) : v;
  }

  void Startup() override {
    T current = Read();
    if (_hasFrom) {
      _start = _from;
      _end = relative() ? TweenAdd(current, _endSetting) : current;
    } else {
      _start = _hasStart ? _startSetting : current;
      _end = relative() ? TweenAdd(_start, _endSetting) : _endSetting;
    }
    if (_fix) (*_fix)(_start, _end);
  }

 private:
  // What a frame's step reads comes first: it shares the cache lines of the tween's own timing.
  T _start{};
  T _end;
  bool _snap = false;
  bool _hasFrom = false;
  bool _hasStart = false;
  T _endSetting;
  T _from{};
  T _startSetting{};
  std::unique_ptr<std::function<void(T&, T&)>> _fix;  ///< rare: kept out of line
};

/// A tween holding its getter and setter as their own types (lambdas, or std::function where the
/// caller has one), so a frame's step calls the setter directly.
template <class T, class Get, class Set>
class CallableTweener final : public Tweener<T> {
 public:
  CallableTweener(Get getter, Set setter, const T& end, float duration)
      : Tweener<T>(end, duration), _set(std::move(setter)), _get(std::move(getter)) {}

 protected:
  T Read() override { return _get(); }
  void Apply(float e, int loop) override { _set(this->ValueAt(e, loop)); }

 private:
  Set _set;
  Get _get;
};

}  // namespace engine
