// The program's cheat registrations: which pages each context gets, in which order.
#include "ZarvoApp.Cheats/Impl/CheatService.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

namespace {

// Keeps the order of the groups and drops their cheat lists, so comparing the result checks both
// which pages exist and how they are ordered.
std::vector<std::string> ClassNames(const ZarvoApp::Cheats::Api::CheatClassGroups& groups) {
  std::vector<std::string> out;
  for (auto& [cls, list] : groups) out.push_back(cls->Name());
  return out;
}

// The missing key is a case of its own, not an empty string: it yields the settings page alone,
// while "game" yields five pages without it.
TEST(GameCheatClassesTest, TheGameContextGetsFivePagesAndTheAbsentKeyTheSettings) {
  spine_test::RegisterTypes();
  engine::ScopedLogCapture log;
  ZarvoApp::Cheats::Impl::CheatService service;
  EXPECT_EQ(ClassNames(service.RegisterCheats(std::string("game"))),
            (std::vector<std::string>{"Economics", "Upgrades", "Game Cheats Test", "Cutscenes", "SDK Bundle"}));
  EXPECT_TRUE(log->Contains("5 cheat classes found, registered 5 by context key: game"));
  EXPECT_EQ(ClassNames(service.RegisterCheats(std::nullopt)), (std::vector<std::string>{"Cheat Settings"}));
}

}  // namespace
