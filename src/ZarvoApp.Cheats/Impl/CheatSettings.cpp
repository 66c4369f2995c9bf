/*
 * Declares the menu's settings page and carries out its cheats through the cheat service. The
 * toggle flips the stored preference, the service then notifies its observers, and the listener
 * cheat is how a callback joins or leaves them.
 */
#include "ZarvoApp.Cheats/Impl/CheatSettings.h"

namespace ZarvoApp::Cheats::Impl {

using namespace Api;

const CheatClassDeclaration& CheatSettings::Declaration() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. The toggle names the getter and listener by id, and all three share one group id
  // because dependencies are resolved inside a group.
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
  if (auto service = CheatService.lock()) service->SetShowOnStart(!service->ShowOnStart());
}

bool CheatSettings::GetShowOnStart() {
  // Reads as false when the service no longer exists.
  auto service = CheatService.lock();
  return service && service->ShowOnStart();
}

void CheatSettings::ShowOnStartHandler(CheatCallback callback, bool subscribe) {
  auto service = CheatService.lock();
  if (!service) return;
  if (subscribe)
    service->AddShowOnStartChanged(callback);
  else
    service->RemoveShowOnStartChanged(callback);
}

}  // namespace ZarvoApp::Cheats::Impl
