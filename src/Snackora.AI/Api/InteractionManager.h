// InteractionManager: a group of places handed out first free first (the bathroom). Place i
// starts loader bar i when a character arrives there. GetPoint does not occupy: the caller does,
// in the same step. Main thread only.
#pragma once

#include "Snackora.AI/Api/InteractionPoint.h"
#include "Snackora.UI/Api/LoaderBar.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

#include <vector>

namespace AI {

class InteractionManager : public engine::Component {
 public:
  ENGINE_CLASS_NAME("AI.InteractionManager")

  std::vector<engine::Ref<InteractionPoint>> _points;  ///< in priority order
  std::vector<engine::Ref<UI::LoaderBar>> _loaderBars;  ///< one per place, same index

  bool HasFreePoints() const;
  /// The first free place in list order, or nullptr.
  InteractionPoint* GetPoint() const;

  void Start() override;
};

}  // namespace AI
