// Light: a light source. The renderer uses the brightest enabled directional light (its
// forward direction is where the light travels, and it alone casts shadows), the ambient colour
// of RenderSettings, and up to RenderQueue::kMaxLocalLights point and spot lights per camera
// (those nearest the camera whose reach is in view), lit per pixel with a smooth fall-off to 0
// at `range`; a spot light shines along its forward direction within `spotAngle`.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <vector>

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;        ///< [Limit: >= 0]
  float range = 10.0f;           ///< [Units: m] [Limit: > 0] point and spot lights
  float spotAngle = 30.0f;       ///< [Units: degrees] [Limit: 1 to 179] spot lights: the full cone
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 0.6f;   ///< [Limit: 0..1] how dark shadowed ground gets

  /// The brightest enabled directional light, or nullptr.
  static Light* mainDirectional();
  static const std::vector<Light*>& enabledLights();

  void OnEnable() override;
  void OnDisable() override;
  ENGINE_CLASS_NAME("Engine.Light")
};

/// Scene-wide render values. A "RenderSettings" component in a scene sets them when it wakes.
class RenderSettings {
 public:
  static inline Color ambientLight{0.55f, 0.55f, 0.6f, 1.0f};
  static inline bool fog = false;
  static inline Color fogColor{0.8f, 0.85f, 0.9f, 1.0f};
  static inline float fogStart = 40.0f, fogEnd = 120.0f;
};

class RenderSettingsComponent : public Component {
 public:
  Color ambientLight{0.55f, 0.55f, 0.6f, 1.0f};
  bool fog = false;
  Color fogColor{0.8f, 0.85f, 0.9f, 1.0f};
  float fogStart = 40.0f, fogEnd = 120.0f;
  void Awake() override;
  ENGINE_CLASS_NAME("Engine.RenderSettings")
};

}  // namespace engine
