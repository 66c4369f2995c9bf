// CheatsRoot: marks the scene object under which the cheat screen is placed (a RectTransform).
#pragma once

#include "engine/core/Component.h"

namespace ZarvoApp::Cheats::Binding {

class CheatsRoot final : public engine::Component {
 public:
  static constexpr const char* FULL_NAME = "ZarvoApp.Cheats.Binding.CheatsRoot";
  std::string_view TypeName() const override { return FULL_NAME; }
};

}  // namespace ZarvoApp::Cheats::Binding
