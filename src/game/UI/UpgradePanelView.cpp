#include "game/UI/UpgradePanelView.h"

namespace Tramwick::UI {

void UpgradePanelView::SetLevel(int32_t level) {
  // The level line reads "Level N"; the progression shows the step "N -> N+1".
  Set(_levelText.get(), "Level " + std::to_string(level));
  Set(_currentLevelText.get(), std::to_string(level));
  Set(_nextLevelText.get(), std::to_string(level + 1));
}

}  // namespace Tramwick::UI
