// UpgradesCheats: the developer page "Upgrades" (context "game"): "Reset Upgrades" deletes the
// saved balance progress (every currency and unit model under <data>/balance) and quits, so the
// next start begins afresh. Made by the cheat registry. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Cheats/Api/CheatDeclarations.h"
#include "engine/inject/Injectable.h"

#include <string>

namespace Upgrades {

class UpgradesCheats : public engine::inject::Injectable {
 public:
  ENGINE_CLASS_NAME("Upgrades.UpgradesCheats")
  static constexpr const char* BALANCE_FOLDER = "/balance";
  static const ZarvoApp::Cheats::Api::CheatClassDeclaration& Declaration();

  /// "Reset Upgrades" (the method name is the page's historical one).
  void AddSoftCurrency();
  /// Deletes the folder with everything in it after clearing read-only flags; false when anything
  /// was left (also logged). A missing folder counts as deleted.
  static bool DeleteSavedProgress(const std::string& folder);
};

}  // namespace Upgrades
