// "Reset Upgrades": the saved balance progress goes, read-only or not, and the game quits, also
// when there was nothing to delete.
#include "game/Upgrades/UpgradesCheats.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(UpgradesCheatsTest, DeletesTheBalanceFolderWithReadOnlyFilesAndQuits) {
  spine_test::TempDataDir data;
  fs::path unit = data.dir / "balance" / "upgrades" / "unit_model_counter_main.data";
  fs::create_directories(unit.parent_path());
  std::ofstream(unit) << "{}";
  std::ofstream(data.dir / "balance" / "currency.data") << "{}";
  // Permissions are taken away last, once both files are written. On POSIX systems deleting a file
  // needs write access to its folder, so there the locked folder is the real obstacle; the
  // read-only file covers systems that refuse on the file itself.
  fs::permissions(unit, fs::perms::owner_read);
  fs::permissions(unit.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
  std::ofstream(data.dir / "prefs.json") << "{}";

  // The quit request is static state: cleared before, so an earlier one can't satisfy the check,
  // and again at the end, so it doesn't reach later tests.
  engine::Application::ResetQuitRequest();
  Upgrades::UpgradesCheats().AddSoftCurrency();
  EXPECT_FALSE(fs::exists(data.dir / "balance"));
  EXPECT_TRUE(fs::exists(data.dir / "prefs.json")) << "only the balance progress goes";
  EXPECT_TRUE(engine::Application::isQuitRequested());
  engine::Application::ResetQuitRequest();
}

TEST(UpgradesCheatsTest, WithoutSavedProgressItStillQuits) {
  // A fresh data folder in which no balance folder is created, so the call finds nothing to
  // delete.
  spine_test::TempDataDir data;
  engine::Application::ResetQuitRequest();
  Upgrades::UpgradesCheats().AddSoftCurrency();
  EXPECT_TRUE(engine::Application::isQuitRequested());
  engine::Application::ResetQuitRequest();
}

}  // namespace
