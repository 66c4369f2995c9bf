// AdPlaceholderView: the root component of the stand-in's on-screen ad placeholders
// ("ZarvoSDK/AdPlaceholder", "ZarvoSDK/BannerPlaceholder"). The close control stays hidden
// until the stand-in reveals it; a click on it calls `onClose`. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace ZarvoSDK {

class AdPlaceholderView : public engine::Component {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.AdsMediationModule.AdPlaceholderView")
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Button> closeButton;
  std::function<void()> onClose;

  void SetLabel(const std::string& text);
  void RevealClose();
  void Awake() override;
};

}  // namespace ZarvoSDK
