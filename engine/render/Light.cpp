/*
 * Lights sit in one shared list while enabled, and the main light is searched for on each call.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Light*>& Enabled() {
  static std::vector<Light*> list;
  return list;
}
}  // namespace

const std::vector<Light*>& Light::enabledLights() { return Enabled(); }
void Light::OnEnable() { Enabled().push_back(this); }
void Light::OnDisable() { std::erase(Enabled(), this); }

Light* Light::mainDirectional() {
  Light* best = nullptr;
  for (Light* l : Enabled())
    if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
  return best;
}

// Copied once on waking, so later edits to the component don't reach the shared values.
void RenderSettingsComponent::Awake() {
  RenderSettings::ambientLight = ambientLight;
  RenderSettings::fog = fog;
  RenderSettings::fogColor = fogColor;
  RenderSettings::fogStart = fogStart;
  RenderSettings::fogEnd = fogEnd;
}

}  // namespace engine
