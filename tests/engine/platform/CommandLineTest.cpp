// The executable's options: values it must refuse rather than run with.
#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>

namespace {

engine::LaunchOptions Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "snackora");
  return engine::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, GoodValuesAreTaken) {
  auto o = Parse({"--headless", "--seconds", "2.5", "--fps", "30", "--window", "320x640", "--seed", "7", "--log-level",
                  "warning", "--scene", "MainScene", "--dev", "--mute", "--trace", "run.jsonl"});
  EXPECT_TRUE(o.errors.empty());
  EXPECT_TRUE(o.headless);
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.width, 320);
  EXPECT_EQ(o.height, 640);
  EXPECT_TRUE(o.hasSeed);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.logLevel, engine::LogLevel::Warning);
  EXPECT_EQ(o.scene, "MainScene");
  EXPECT_TRUE(o.dev);
  EXPECT_TRUE(o.mute);
  EXPECT_FALSE(Parse({}).mute);
  EXPECT_EQ(o.traceFile, "run.jsonl");
  EXPECT_TRUE(Parse({}).traceFile.empty());

  auto limits = Parse({"--at", "86400", "--seconds", "86400", "--resources", "/tmp/content", "--data-dir", "/tmp/d"});
  EXPECT_TRUE(limits.errors.empty()) << limits.errors.front();
  EXPECT_DOUBLE_EQ(limits.screenshotAt, 86400.0);
  EXPECT_EQ(limits.resourcesDir, "/tmp/content");
}

TEST(CommandLine, BadValuesAreErrorsNotRuns) {
  // A NaN or infinite duration would run forever; a frame rate of 0 would divide by zero.
  const std::vector<std::vector<const char*>> cases = {
      {"--seconds", "nan"}, {"--seconds", "inf"}, {"--seconds", "-1"}, {"--seconds", "3s"}, {"--at", "nan"},
      {"--frames", "-5"},   {"--fps", "0"},       {"--fps", "2000"},   {"--window", "10x10"}, {"--window", "wide"},
      {"--seed", "abc"},    {"--log-level", "loud"}, {"--seconds"},   {"--bogus"},
      // An empty folder name would quietly mean the default folder; a screenshot days into the
      // game would run for days.
      {"--data-dir", ""},   {"--resources", ""},  {"--at", "1e9"},     {"--at", "86401"},  {"--seconds", "1e300"},
      // A number given as "" (an unset shell variable) would be ignored: --seconds "" ran for ever.
      {"--seconds", ""},    {"--at", ""},         {"--frames", ""},    {"--fps", ""},      {"--seed", ""}};
  for (const auto& c : cases) {
    auto o = Parse(c);
    EXPECT_FALSE(o.errors.empty()) << c[0] << " " << (c.size() > 1 ? c[1] : "");
  }
  EXPECT_EQ(Parse({"--seconds", ""}).errors, std::vector<std::string>{"--seconds: the value is empty, expected a number of seconds"});
}

}  // namespace
