// ICheatService: the cheat registry. RegisterCheats builds fresh cheat class objects and their
// pages for one context key (absent: the classes without a context), UnregisterCheats takes a
// context's pages away again; ShowOnStart is a player preference. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Cheats/Api/CheatReferences.h"

#include <optional>
#include <string>

namespace ZarvoApp::Cheats::Api {

class ICheatService {
 public:
  virtual ~ICheatService() = default;
  virtual void AddShowOnStartChanged(const CheatCallback& observer) = 0;
  virtual void RemoveShowOnStartChanged(const CheatCallback& observer) = 0;
  virtual bool ShowOnStart() const = 0;
  virtual void SetShowOnStart(bool value) = 0;
  virtual const CheatClassMethods& CheatsRegister() const = 0;
  virtual const CheatClassGroups& CheatGroupsRegister() const = 0;
  virtual const std::vector<GroupRef>& QuickAccessRegister() const = 0;
  virtual CheatClassGroups RegisterCheats(const std::optional<std::string>& contextKey) = 0;
  virtual CheatClassGroups UnregisterCheats(const std::optional<std::string>& contextKey) = 0;
};

/// The cheat screen's face towards the registry's users.
class IMainCheatView {
 public:
  virtual ~IMainCheatView() = default;
  virtual void DisplayCheats(const CheatClassGroups& cheats) = 0;
  virtual void HideCheats(const CheatClassGroups& cheats) = 0;
};

class ICheatPanelView {
 public:
  virtual ~ICheatPanelView() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

/// The static access point to the cheat panel. Nothing sets it unless the cheats are connected.
class Cheats {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Api.Cheats")
  static ICheatPanelView* CheatPanel;
  /// Show / Hide on the panel; without one, the error "Cheats.OpenPanel: panel ws not set!".
  static void OpenPanel();
  static void ClosePanel();
};

}  // namespace ZarvoApp::Cheats::Api
