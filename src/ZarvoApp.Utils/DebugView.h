// DebugView: marks scene objects that exist only while a scene is edited (helpers, gizmos).
// When the game creates it, it destroys its whole scene object.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace ZarvoApp::Utils {

class DebugView : public engine::Component {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Utils.DebugView")
  void Awake() override { Destroy(gameObject()); }
};

}  // namespace ZarvoApp::Utils
