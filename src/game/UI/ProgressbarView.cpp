#include "game/UI/ProgressbarView.h"

#include <cmath>
#include <string>

namespace Tramwick::UI {

void ProgressbarView::SetValue(float value) {
  // With nothing to reach the share is 0, not a division by zero.
  const float share = MaxValue > 0.0f ? value / MaxValue : 0.0f;
  if (_fillArea) _fillArea->set_fillAmount(share);
  const double percent = std::nearbyint(static_cast<double>(share) * 100.0);  // halves to even
  if (_text) _text->set_text(std::to_string(static_cast<long long>(percent)) + _percentText);
}

}  // namespace Tramwick::UI
