// Colour with float channels in 0..1 (values outside are kept, as HDR colours).
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// Alpha starts at 1, so a default-constructed colour is opaque black, not clear.
struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  /// From 0..255 channels.
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    // Dividing by 255 rather than 256 makes 255 come out as exactly 1; 51 gives 0.2.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static Color Lerp(const Color& x, const Color& y, float t) {
    // Limits t alone, not the channels, so a blend of HDR colours keeps values above 1.
    t = std::clamp(t, 0.0f, 1.0f);
    return LerpUnclamped(x, y, t);
  }
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    // A t outside 0..1 extrapolates: channels 0 and 1 with t = 1.5 give 1.5.
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha along with the rest: white() * 0.5f is half transparent too. WithAlpha can put
  // the old alpha back.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr bool operator==(const Color&) const = default;
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace engine
