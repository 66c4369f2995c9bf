// CutsceneCheats: the developer page "Cutscenes" (context "game"): a switch for the kitchen's
// global fire flag (AI::Kitchen::Kitchen::FireActive: every kitchen shows its fire look and the
// restaurant's fire drill starts while it is set), whose listeners are told after every change of
// the flag (a flip, or the fire put out), and the unlucky-customer gag.
// Its ActivateCutscene helpers start a scene's cutscene by id. Made and injected by the cheat
// registry. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Cheats/Api/CheatDeclarations.h"
#include "ZarvoApp.Utils/ObserverList.h"
#include "engine/inject/Injectable.h"

#include <functional>
#include <string>
#include <vector>

namespace ZarvoApp::Cutscene {

class CutsceneCheats : public engine::inject::Injectable {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cutscene.CutsceneCheats")
  static const Cheats::Api::CheatClassDeclaration& Declaration();

  /// The switch's listeners also hear the flag change by itself (the fire put out).
  CutsceneCheats();
  ~CutsceneCheats() override;
  CutsceneCheats(const CutsceneCheats&) = delete;
  CutsceneCheats& operator=(const CutsceneCheats&) = delete;

  ZarvoApp::Utils::ObserverList<> OnKitchenFire;

  /// "Activate Kitchen Fire": flips the flag, then tells the listeners.
  void ActivateBuildingTimer();
  bool GetConsoleState();
  void ConsoleListen(Cheats::Api::CheatCallback callback, bool subscribe);
  /// "Activate Unlucky Customer": starts the scene's gag, then closes the cheat panel.
  void SetPlayerLevel();

  /// Starts the first cutscene of the scene with that id (an error line when none has it).
  void ActivateCutscene(const std::string& id, const std::vector<int32_t>& objectSetIndices);
  void ActivateCutscene(std::function<void()> onFinished, const std::string& id, const std::vector<int32_t>& objectSetIndices);

 private:
  int32_t _fireListener = 0;
};

}  // namespace ZarvoApp::Cutscene
