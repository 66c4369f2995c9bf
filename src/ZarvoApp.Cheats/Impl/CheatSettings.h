// CheatSettings: the cheat menu's own page ("Cheat Settings", context: none): whether the menu
// shows itself at start. Made and injected by the cheat registry. Main thread only.
#pragma once

#include "ZarvoApp.Cheats/Api/CheatDeclarations.h"
#include "ZarvoApp.Cheats/Api/ICheatService.h"
#include "engine/inject/Injectable.h"

namespace ZarvoApp::Cheats::Impl {

class CheatSettings : public engine::inject::Injectable {
 public:
  static const Api::CheatClassDeclaration& Declaration();

  /// The registry that made this page and owns it: not owned back.
  engine::inject::InjectWeak<Api::ICheatService> CheatService{this};

  void ToggleShowOnStart();
  bool GetShowOnStart();
  void ShowOnStartHandler(Api::CheatCallback callback, bool subscribe);
};

}  // namespace ZarvoApp::Cheats::Impl
