#include "ZarvoApp.TopDownCamera/Impl/Default/UiHitTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace ZarvoApp::TopDownCamera::Imp::Default::UiHitTest {

// Until the UI toolkit's event system exists, any component named "...EventSystem" stands for it
// and nothing counts as UI.
engine::Component* FindEventSystem() {
  if (!engine::Runtime::Exists()) return nullptr;
  for (engine::Scene* scene : engine::Runtime::Get().loadedScenes())
    for (auto& go : scene->allObjects())
      for (auto& c : go->components()) {
        std::string_view n = c->TypeName();
        if (n.size() >= 11 && n.substr(n.size() - 11) == "EventSystem" && c->alive()) return c.get();
      }
  return nullptr;
}

bool IsPointerOverLayer(engine::Component* eventSystem, engine::Vector2 screenPosition, int32_t layerMask) {
  return false;
}

}  // namespace ZarvoApp::TopDownCamera::Imp::Default::UiHitTest
