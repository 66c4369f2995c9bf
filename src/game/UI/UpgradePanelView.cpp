#include "game/UI/UpgradePanelView.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Tramwick::UI {

void UpgradePanelView::SetLevel(int32_t level) {
  // The level line reads "Level N"; the progression shows the step "N -> N+1".
  Set(_levelText.get(), "Level " + std::to_string(level));
  Set(_currentLevelText.get(), std::to_string(level));
  Set(_nextLevelText.get(), std::to_string(level + 1));
}

void UpgradePanelView::SetDescription(const std::string& value) {
  engine::Text* text = _descriptionText.get();
  if (!text) return;
  text->set_text(value);
  // The description, the limit and the best buy may need more lines than the box has: the text
  // gets smaller rather than run out of its box into the level line.
  if (_descriptionFontSize <= 0) _descriptionFontSize = text->fontSize();
  text->set_fontSize(_descriptionFontSize);
  engine::RectTransform* box = text->rectTransform();
  if (!box || box->rect().width <= 0 || box->rect().height <= 0) return;
  for (float size = _descriptionFontSize;
       size > _descriptionFontSize * 0.7f && text->Measure(box->rect().width).y > box->rect().height;) {
    size -= 1.0f;
    text->set_fontSize(size);
  }
}

std::string UpgradePanelView::WaitText(double seconds) {
  const long total = std::lround(std::max(0.0, seconds));
  const long h = total / 3600, min = total % 3600 / 60, s = total % 60;
  std::string out;
  auto add = [&out](long n, const char* unit) {
    if (!out.empty()) out += " ";
    out += std::to_string(n) + " " + unit;
  };
  if (h > 0) add(h, "h");
  if (min > 0) add(min, "min");
  if (s > 0 || out.empty()) add(s, "s");
  return "Opens " + out + " after purchase";
}

void UpgradePanelView::ShowWait(double seconds) {
  if (!_waitText) return;
  const bool shown = seconds > 0.0 && std::isfinite(seconds);
  _waitText->gameObject()->SetActive(shown);
  if (shown) _waitText->set_text(WaitText(seconds));
}

}  // namespace Tramwick::UI
