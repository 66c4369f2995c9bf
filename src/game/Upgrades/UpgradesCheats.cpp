/*
 * Wipes the saved balance folder and then quits. The cheat table binds its entry to
 * AddSoftCurrency, which despite its name adds nothing: it joins BALANCE_FOLDER to the persistent
 * data path, passes that to DeleteSavedProgress and quits whatever the result.
 */
#include "game/Upgrades/UpgradesCheats.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

#include <filesystem>
#include <system_error>

namespace Upgrades {

using namespace ZarvoApp::Cheats::Api;

const CheatClassDeclaration& UpgradesCheats::Declaration() {
  // Built on the first call and kept for the process, so the returned reference stays valid.
  static const CheatClassDeclaration table = CheatTable<UpgradesCheats>("UpgradesCheats")
                                                 .Class(CheatClass("Upgrades"))
                                                 .Context("game")
                                                 .Method(&UpgradesCheats::AddSoftCurrency, "AddSoftCurrency")
                                                 .Entry(CheatMethod("reset_upgrades", "Reset Upgrades", CheatMethodTypes::Operation))
                                                 .Group(CheatGroup("upgrades", "upgrades"))
                                                 .Build();
  return table;
}

bool UpgradesCheats::DeleteSavedProgress(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path root(folder);
  if (!fs::exists(root, ec)) return true;
  // Read-only entries would refuse removal: give the owner write access first.
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
  // The body runs before increment opens the entry, so a locked subfolder gets its read and search
  // bits before the walk goes down into it.
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec,
                    fs::perm_options::add, ec);
  // A walk that broke off does not decide the result; what remove_all reports does.
  ec.clear();
  fs::remove_all(root, ec);
  if (ec) {
    engine::Debug::LogWarning(engine::LogPrefix(UpgradesCheats::kShortName, "AddSoftCurrency") + "couldn't delete " + folder + ": " + ec.message());
    return false;
  }
  return true;
}

void UpgradesCheats::AddSoftCurrency() {
  const std::string folder = engine::Application::persistentDataPath() + BALANCE_FOLDER;
  if (DeleteSavedProgress(folder)) engine::Debug::Log(engine::LogPrefix(UpgradesCheats::kShortName, "AddSoftCurrency") + "deleted " + folder + ", quitting");
  else engine::Debug::Log(engine::LogPrefix(UpgradesCheats::kShortName, "AddSoftCurrency") + "quitting");
  // Reached after a failed delete too; the two branches above differ just in what they log.
  engine::Application::Quit();
}

}  // namespace Upgrades
