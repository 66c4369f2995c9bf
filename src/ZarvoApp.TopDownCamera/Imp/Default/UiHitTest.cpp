#include "ZarvoApp.TopDownCamera/Imp/Default/UiHitTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"

namespace ZarvoApp::TopDownCamera::Imp::Default::UiHitTest {

engine::Component* FindEventSystem() {
  if (auto* es = engine::EventSystem::current()) return es;
  // While a scene is being activated, its event system may not have had its turn yet.
  if (!engine::Runtime::Exists()) return nullptr;
  for (engine::Scene* scene : engine::Runtime::Get().loadedScenes())
    for (engine::GameObject* root : scene->rootObjects())
      for (auto* es : root->GetComponentsInChildren<engine::EventSystem>(true))
        if (es->enabled() && es->gameObject()->activeSelf()) return es;
  return nullptr;
}

bool IsPointerOverLayer(engine::Component* eventSystem, engine::Vector2 screenPosition, int32_t layerMask) {
  auto* es = dynamic_cast<engine::EventSystem*>(eventSystem);
  if (!es) es = engine::EventSystem::current();  // the scene's event system was replaced
  if (!es) return false;
  engine::PointerEventData pointer(es);
  pointer.position = screenPosition;
  static std::vector<engine::RaycastResult> hits;  // reused: asked every frame of a touch
  hits.clear();
  es->RaycastAll(pointer, hits);
  for (const engine::RaycastResult& hit : hits)
    if (hit.gameObject && (layerMask & (1 << hit.gameObject->layer())) != 0) return true;
  return false;
}

}  // namespace ZarvoApp::TopDownCamera::Imp::Default::UiHitTest
