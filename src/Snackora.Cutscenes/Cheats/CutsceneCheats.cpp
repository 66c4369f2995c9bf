/*
 * Declares the developer page for the kitchen fire and the unlucky customer, and carries out its
 * commands. The switch does not notify its listeners itself: it changes the kitchen's flag, and
 * the handler added in the constructor passes the kitchen's OnFireChanged on to OnKitchenFire. A
 * flip made here and a change made elsewhere thus reach the listeners by the same path.
 */
#include "Snackora.Cutscenes/Cheats/CutsceneCheats.h"

#include "Snackora.AI/Api/Kitchen.h"
#include "Snackora.Cutscenes/Api/UnluckyCustomerScene.h"
#include "Tramwick.Cutscene/Api/CutsceneController.h"
#include "ZarvoApp.Cheats/Api/ICheatService.h"
#include "engine/core/Debug.h"

namespace ZarvoApp::Cutscene {

using namespace Cheats::Api;

// Built on the first call and kept for the program's life. The ids in DependsOn repeat those of
// the getter and listener entries letter for letter, so a renamed id must change in both places.
const CheatClassDeclaration& CutsceneCheats::Declaration() {
  static const CheatClassDeclaration table =
      CheatTable<CutsceneCheats>("CutsceneCheats")
          .Class(CheatClass("Cutscenes"))
          .ClassColors(CheatColorScheme(CheatColorSchemes::GreenAndWhite))
          .Context("game")
          .Method(&CutsceneCheats::ActivateBuildingTimer, "ActivateBuildingTimer")
          .Entry(CheatMethod("toggle_console", "Activate Kitchen Fire", CheatMethodTypes::Toggle))
          .Group(CheatGroup("debug_cheats", "Debug Cheats"))
          .DependsOn({"colnsole_active_get", "console_active_listen"})
          .Method(&CutsceneCheats::GetConsoleState, "GetConsoleState")
          .Entry(CheatMethod("colnsole_active_get", "", CheatMethodTypes::DataGetter))
          .Group(CheatGroup("debug_cheats", "Debug Cheats"))
          .Hide()
          .Method(&CutsceneCheats::ConsoleListen, "ConsoleListen", {"callback", "subscribe"})
          .Entry(CheatMethod("console_active_listen", "", CheatMethodTypes::Listener))
          .Group(CheatGroup("debug_cheats", "Debug Cheats"))
          .Method(&CutsceneCheats::SetPlayerLevel, "SetPlayerLevel")
          .Entry(CheatMethod("unluck_set", "Activate Unlucky Customer", CheatMethodTypes::Operation))
          .Group(CheatGroup("debug_cheats", "Debug Cheats"))
          .Build();
  return table;
}

CutsceneCheats::CutsceneCheats()
    : _fireListener(AI::Kitchen::Kitchen::OnFireChanged.AddListener([this] { OnKitchenFire.Notify(); })) {}

// The kitchen's event is static and its handler captures this object; left in place, it would
// later call into a destroyed one.
CutsceneCheats::~CutsceneCheats() { AI::Kitchen::Kitchen::OnFireChanged.RemoveListener(_fireListener); }

void CutsceneCheats::ActivateBuildingTimer() {
  const bool fire = !AI::Kitchen::Kitchen::FireActive;
  engine::Debug::Log(engine::LogPrefix(kShortName, "ActivateBuildingTimer") + "kitchen fire " + (fire ? "on" : "off"));
  AI::Kitchen::Kitchen::SetFireActive(fire);  // tells the listeners
}

bool CutsceneCheats::GetConsoleState() { return AI::Kitchen::Kitchen::FireActive; }

void CutsceneCheats::ConsoleListen(CheatCallback callback, bool subscribe) {
  if (subscribe)
    OnKitchenFire.Add(callback);
  else
    OnKitchenFire.Remove(callback);
}

void CutsceneCheats::SetPlayerLevel() {
  using ::Cutscenes::Unlucky_Customer::UnluckyCustomerScene;
  if (auto* scene = engine::Object::FindObjectOfType<UnluckyCustomerScene>(true)) {
    scene->Activate();
    engine::Debug::Log(engine::LogPrefix(CutsceneCheats::kShortName, "SetPlayerLevel") + "unlucky customer activated");
  } else {
    engine::Debug::LogWarning(engine::LogPrefix(CutsceneCheats::kShortName, "SetPlayerLevel") + "no UnluckyCustomerScene in the scene");
  }
  // Runs in both cases, so the panel also closes when no scene was found.
  ZarvoApp::Cheats::Api::Cheats::ClosePanel();
}

// Passes an empty callback, so nothing is told when the cutscene ends.
void CutsceneCheats::ActivateCutscene(const std::string& id, const std::vector<int32_t>& objectSetIndices) {
  ActivateCutscene(nullptr, id, objectSetIndices);
}

void CutsceneCheats::ActivateCutscene(std::function<void()> onFinished, const std::string& id,
                                      const std::vector<int32_t>& objectSetIndices) {
  for (CutsceneController* c : engine::Object::FindObjectsOfType<CutsceneController>(true))
    if (c->Id() == id) {
      // Moving the callback inside the loop is sound only because the return follows at once. When
      // no id matches, the callback is dropped without being called.
      c->Activate(std::move(onFinished), objectSetIndices);
      return;
    }
  engine::Debug::LogError("Couldn't find cutscene with id \"" + id + "\"");
}

}  // namespace ZarvoApp::Cutscene
