// CheatsRoot: marks the scene object under which the cheat screen is placed (a RectTransform).
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"

namespace ZarvoApp::Cheats::Binding {

class CheatsRoot final : public engine::Component {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Binding.CheatsRoot")
};

}  // namespace ZarvoApp::Cheats::Binding
