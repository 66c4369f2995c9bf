// ConsentPreviewPanel: in --dev runs, a panel at the top left of the screen, under the currency
// counters, that lists per consent module its consent and every call its vendor stand-in was
// given, exactly as made. It grows with its text down to `bottomClearance` above the screen's
// bottom edge (where the game's buttons sit); when the calls no longer fit, each module shows
// its newest ones and sums up the older in one line. Taps pass through it to the game. The core
// makes it from "ZarvoSDK/ConsentPreview"; it refreshes twice a second. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace ZarvoSDK {

class ConsentPreviewPanel : public engine::Component {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.ConsentPreviewPanel")
  static constexpr const char* TEMPLATE = "ZarvoSDK/ConsentPreview";
  /// Most calls listed per module, however much room there is.
  static constexpr size_t MAX_LINES_PER_MODULE = 14;
  engine::Ref<engine::Text> body;
  /// The panel's background, anchored at its top; its height follows the text. Optional.
  engine::Ref<engine::RectTransform> panel;
  /// Canvas units kept free between the panel and the bottom of the screen.
  float bottomClearance = 330.0f;

  /// The panel's text as it would show now, with at most `linesPerModule` calls per module.
  static std::string Describe(size_t linesPerModule = MAX_LINES_PER_MODULE);
  void Refresh();
  void Start() override;

 private:
  engine::Routine RefreshLoop();
};

}  // namespace ZarvoSDK
