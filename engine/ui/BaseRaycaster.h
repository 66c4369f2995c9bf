// BaseRaycaster: a source of ray-cast hits for the event system (GraphicRaycaster for canvases;
// other modules may add casters for 3D objects). Enabled casters register themselves; the event
// system asks each, then orders all hits. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

#include <vector>

namespace engine {

class BaseRaycaster : public Component {
 public:
  /// Appends the hits at `e.position`.
  virtual void Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) = 0;
  virtual Camera* eventCamera() const { return nullptr; }

  static const std::vector<BaseRaycaster*>& all();

  void OnEnable() override;
  void OnDisable() override;
  ENGINE_CLASS_NAME("Engine.UI.BaseRaycaster")
};

/// Hits the graphics of the canvas on the same object (and of nested canvases without a caster
/// of their own): drawn, raycastTarget on, containing the point, not under a CanvasGroup that
/// blocks no ray casts; world-space graphics facing away from the camera are skipped when
/// ignoreReversedGraphics is on.
class GraphicRaycaster : public BaseRaycaster {
 public:
  bool ignoreReversedGraphics = true;

  void Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;
  ENGINE_CLASS_NAME("Engine.UI.GraphicRaycaster")
};

}  // namespace engine
