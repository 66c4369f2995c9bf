// ConsentPreviewPanel: in --dev runs, a panel at the left of the screen that lists, per consent
// module, its consent and every call its vendor stand-in was given so far, exactly as made
// (the newest last; when they no longer fit, the oldest are summed up in one line). It sits at
// the right and lets taps through to the game. The core
// makes it from "ZarvoSDK/ConsentPreview"; it refreshes twice a second. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

#include <string>

namespace ZarvoSDK {

class ConsentPreviewPanel : public engine::Component {
 public:
  static constexpr const char* FULL_NAME = "ZarvoSDK.ConsentPreviewPanel";
  static constexpr const char* TEMPLATE = "ZarvoSDK/ConsentPreview";
  static constexpr int MAX_LINES_PER_MODULE = 14;
  engine::Ref<engine::Text> body;

  /// The panel's text as it would show now.
  static std::string Describe();
  void Refresh();
  void Start() override;
  std::string_view TypeName() const override { return FULL_NAME; }

 private:
  engine::Routine RefreshLoop();
};

}  // namespace ZarvoSDK
