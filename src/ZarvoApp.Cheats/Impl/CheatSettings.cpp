#include "ZarvoApp.Cheats/Impl/CheatSettings.h"

namespace ZarvoApp::Cheats::Impl {

using namespace Api;

const CheatClassDeclaration& CheatSettings::Declaration() {
  static const CheatClassDeclaration table =
      CheatTable<CheatSettings>("CheatSettings")
          .Class(CheatClass("Cheat Settings"))
          .ClassOrder(9999)
          .Method(&CheatSettings::ToggleShowOnStart, "ToggleShowOnStart")
          .Entry(CheatMethod("@showonstart_toggle", "Show On Start", CheatMethodTypes::Toggle))
          .Group(CheatGroup("@cheat_settings_general", "General"))
          .DependsOn({"@showonstart_get", "@showonstart_listen"})
          .Method(&CheatSettings::GetShowOnStart, "GetShowOnStart")
          .Entry(CheatMethod("@showonstart_get", "", CheatMethodTypes::DataGetter))
          .Group(CheatGroup("@cheat_settings_general", "General"))
          .Hide()
          .Method(&CheatSettings::ShowOnStartHandler, "ShowOnStartHandler", {"callback", "subscribe"})
          .Entry(CheatMethod("@showonstart_listen", "", CheatMethodTypes::Listener))
          .Group(CheatGroup("@cheat_settings_general", "General"))
          .Build();
  return table;
}

void CheatSettings::ToggleShowOnStart() {
  if (CheatService) CheatService->SetShowOnStart(!CheatService->ShowOnStart());
}

bool CheatSettings::GetShowOnStart() { return CheatService && CheatService->ShowOnStart(); }

void CheatSettings::ShowOnStartHandler(CheatCallback callback, bool subscribe) {
  if (!CheatService) return;
  if (subscribe)
    CheatService->AddShowOnStartChanged(callback);
  else
    CheatService->RemoveShowOnStartChanged(callback);
}

}  // namespace ZarvoApp::Cheats::Impl
