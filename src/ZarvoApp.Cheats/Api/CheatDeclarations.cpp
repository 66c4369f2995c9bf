/*
 * Keeps one program-wide list of cheat class tables and passes open and close requests to the
 * panel in CheatPanel, logging an error while that pointer is null.
 */
#include "ZarvoApp.Cheats/Api/CheatDeclarations.h"
#include "ZarvoApp.Cheats/Api/ICheatService.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace ZarvoApp::Cheats::Api {

namespace {
// The function-local static is built on first use, so a table added during another file's static
// initialization still finds a live list.
std::vector<const CheatClassDeclaration*>& Registrations() {
  static std::vector<const CheatClassDeclaration*> list;
  return list;
}
}  // namespace

void CheatClassRegistry::Add(const CheatClassDeclaration& declaration) {
  auto& list = Registrations();
  // Duplicates are found by address, not content; only the pointer is stored, so a table must
  // outlive its registration.
  if (std::find(list.begin(), list.end(), &declaration) == list.end()) list.push_back(&declaration);
}

const std::vector<const CheatClassDeclaration*>& CheatClassRegistry::All() { return Registrations(); }

void CheatClassRegistry::ClearForTests() { Registrations().clear(); }

ICheatPanelView* Cheats::CheatPanel = nullptr;

void Cheats::OpenPanel() {
  if (!CheatPanel) {
    engine::Debug::LogError(engine::LogPrefix(Cheats::kShortName, "OpenPanel") + "panel ws not set!");
    return;
  }
  CheatPanel->Show();
}

void Cheats::ClosePanel() {
  // The same line for both directions, as the panel's users know it.
  if (!CheatPanel) {
    engine::Debug::LogError(engine::LogPrefix(Cheats::kShortName, "OpenPanel") + "panel ws not set!");
    return;
  }
  CheatPanel->Hide();
}

}  // namespace ZarvoApp::Cheats::Api
