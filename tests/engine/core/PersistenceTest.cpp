// Preferences across runs, and the log's sinks.
#include "engine/core/TestProbe.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

// Checks that preferences and log lines really reach the disk, by moving the persistent data path
// into a temporary folder and reading the files back. The preference tests change values through
// PlayerPrefs or write the file directly, then force a fresh read with a new Runtime or with
// Reload. The path and the log level are process-wide, so whatever changes them has to put them
// back. The path check at the end needs no folder.
class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override { Application::SetPersistentDataPath((dir.path() / "data").string()); }
  void TearDown() override {
    Application::SetPersistentDataPath("");  // back to the default folder, resolved on next use
    // The reload comes after the path is reset, so values from the temporary folder don't stay in
    // memory for the next test.
    PlayerPrefs::Reload();
  }
  std::filesystem::path Prefs() const { return dir.path() / "data" / "prefs.json"; }
  coretest::TempDir dir;
};

TEST_F(DataFolder, PlayerPrefsSurviveARestart) {
  {
    Runtime rt;
    EXPECT_TRUE(std::filesystem::is_directory(Application::persistentDataPath())) << "created on first use";
    PlayerPrefs::SetInt("coins", 42);
    PlayerPrefs::SetInt("coins", 43);
    PlayerPrefs::SetString("name", "Mia");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
  }
  // Changed on disk between runs: the next run must read the file, not a copy in memory.
  ASSERT_TRUE(FileSystem::WriteFileAtomic(Prefs(), R"({"coins": 44, "name": "Mia"})"));
  {
    // A second Runtime in the same process stands for a restart. Reading 44 instead of the 43 set
    // earlier proves that the values came from the file.
    Runtime rt;
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 44);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Mia");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("name", 7), 7) << "a text value is not an integer";
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
  }
  for (auto& e : std::filesystem::directory_iterator(dir.path() / "data"))
    EXPECT_EQ(e.path().filename(), "prefs.json") << "no temporary file is left behind";
}

TEST_F(DataFolder, UnreadablePrefsStartEmptyAndAreReplacedOnTheNextWrite) {
  ASSERT_TRUE(FileSystem::WriteFileAtomic(Prefs(), "{\"coins\": 4"));  // cut short
  Runtime rt;
  // The capture starts after the Runtime and still sees the error, because the file is first read
  // by the GetInt below.
  ScopedLogCapture log;
  // The fallback 3 comes back, not the 4 in the broken text: nothing is salvaged from a file that
  // doesn't parse.
  EXPECT_EQ(PlayerPrefs::GetInt("coins", 3), 3);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "PlayerPrefs: " + Prefs().string() +
                                                " is unreadable; starting with empty preferences (the old file is kept as " +
                                                Prefs().string() + ".corrupt)."))
      << log->Dump();
  PlayerPrefs::SetInt("coins", 5);
  // Without this reload the check could be met from memory; with it, 5 must have been written to
  // the file.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
  EXPECT_EQ(FileSystem::ReadFile(Prefs().string() + ".corrupt"), "{\"coins\": 4");
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST_F(DataFolder, LogReachesFileAndCaptureAtEachLevel) {
  // The "logs" folder doesn't exist yet, so opening the log file has to create it.
  std::string file = (dir.path() / "logs" / "game.log").string();
  ASSERT_TRUE(Debug::OpenLogFile(file));
  ScopedLogCapture log;
  Debug::Log("plain line");
  Debug::LogWarning("careful");
  Debug::LogError("broken");
  Debug::SetLevel(LogLevel::Warning);
  Debug::Log("dropped");
  Debug::LogWarning("still here");
  Debug::SetLevel(LogLevel::Info);
  // The file is closed before it is read back, so no line can still be sitting in a buffer.
  Debug::CloseLogFile();

  // Five lines are logged and one falls below the Warning threshold, which leaves four here and
  // the same four in the file.
  ASSERT_EQ(log->lines.size(), 4u);
  EXPECT_EQ(log->lines[0].level, LogLevel::Info);
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "careful"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "broken"));
  EXPECT_FALSE(log->Contains("dropped"));
  EXPECT_EQ(*FileSystem::ReadFile(file), "plain line\n[Warning] careful\n[Error] broken\n[Warning] still here\n");
}

TEST(FileSystemPaths, OnlyRelativePathsInsideTheFolderAreSafe) {
  // Two dots matter only as a whole path segment, so names that merely begin with them are
  // accepted.
  for (const char* ok : {"Windows/Popup", "a/b/c.json", "..hidden", "a/..b"}) EXPECT_TRUE(FileSystem::IsSafeRelativePath(ok)) << ok;
  // A ".." segment is refused even where the path wouldn't leave the folder, as in "a/..", which
  // leads back to the folder itself.
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a/..", "a\\b", "C:/x"})
    EXPECT_FALSE(FileSystem::IsSafeRelativePath(bad)) << bad;
}

}  // namespace
