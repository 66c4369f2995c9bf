// Preferences across runs, and the log's sinks.
#include "engine/core/TestProbe.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {

// Points the engine's data folder at a "data" folder inside a temporary directory of the test's
// own. The path and the loaded preferences are global state, so TearDown puts both back; it runs
// before dir is destroyed.
class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override { Application::SetPersistentDataPath((dir.path() / "data").string()); }
  void TearDown() override {
    Application::SetPersistentDataPath("");  // back to the default folder, resolved on next use
    // Drops the values loaded from this test's folder, which would otherwise still be in memory
    // for the next test.
    PlayerPrefs::Reload();
  }
  std::filesystem::path Prefs() const { return dir.path() / "data" / "prefs.json"; }
  coretest::TempDir dir;
};

// Each block with its own Runtime stands for one run of the program; the file is replaced between
// the two.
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
    Runtime rt;
    // The file says 44 while the first run last set 43, so the result tells which of the two was
    // read.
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
  // The capture starts after the Runtime is built, so the expected error has to come from the
  // GetInt below: the file is loaded at the first use of the preferences.
  ScopedLogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("coins", 3), 3);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "PlayerPrefs: " + Prefs().string() +
                                                " is unreadable; starting with empty preferences (the old file is kept as " +
                                                Prefs().string() + ".corrupt)."))
      << log->Dump();
  PlayerPrefs::SetInt("coins", 5);
  // Forces a fresh read from disk. Without it the 5 could come from memory and would not show that
  // SetInt had already written the file.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
  EXPECT_EQ(FileSystem::ReadFile(Prefs().string() + ".corrupt"), "{\"coins\": 4");
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

// The capture and the file have to receive the same lines. Five messages are logged and one falls
// below the level, which leaves four in both.
TEST_F(DataFolder, LogReachesFileAndCaptureAtEachLevel) {
  std::string file = (dir.path() / "logs" / "game.log").string();
  // The test does not create the "logs" folder itself, so opening the file has to do it.
  ASSERT_TRUE(Debug::OpenLogFile(file));
  ScopedLogCapture log;
  Debug::Log("plain line");
  Debug::LogWarning("careful");
  Debug::LogError("broken");
  Debug::SetLevel(LogLevel::Warning);
  Debug::Log("dropped");
  Debug::LogWarning("still here");
  // The level is global and would silence Info lines in later tests if it stayed at Warning.
  Debug::SetLevel(LogLevel::Info);
  Debug::CloseLogFile();

  ASSERT_EQ(log->lines.size(), 4u);
  EXPECT_EQ(log->lines[0].level, LogLevel::Info);
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "careful"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "broken"));
  EXPECT_FALSE(log->Contains("dropped"));
  EXPECT_EQ(*FileSystem::ReadFile(file), "plain line\n[Warning] careful\n[Error] broken\n[Warning] still here\n");
}

TEST_F(DataFolder, PrefsThatAreNoRegularFileOrOfTheWrongTypeGiveTheDefaultWithALine) {
  std::filesystem::create_directories(Prefs().parent_path());
  // Clears the name for the next case and forgets what was loaded, so the next GetInt opens the
  // file again. Removing a symbolic link deletes the link, not the device behind it.
  const auto fresh = [&] {
    std::error_code ec;
    std::filesystem::remove(Prefs(), ec);
    PlayerPrefs::Reload();
  };
  // prefs.json as a link to an endless device, as a FIFO: refused at once, not read or waited on.
  for (const char* kind : {"link to /dev/zero", "fifo"}) {
    fresh();
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    // A plain open would hang the test.
    if (std::string(kind) == "fifo") ASSERT_EQ(::mkfifo(Prefs().c_str(), 0600), 0);
    else std::filesystem::create_symlink("/dev/zero", Prefs());
    ScopedLogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 7), 7) << kind;
    EXPECT_TRUE(log->Contains(LogLevel::Error, "PlayerPrefs: " + Prefs().string() + " cannot be read (" +
                                                   (std::string(kind) == "fifo" ? "it is not a regular file"
                                                                                : "it is a symbolic link") +
                                                   "); starting with empty preferences."))
        << log->Dump();
  }
  fresh();
  // 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits. Getting the default 1
  // back shows that the range is checked before any narrowing.
  ASSERT_TRUE(FileSystem::WriteFileAtomic(Prefs(), R"({"volume": "loud", "name": 4, "big": 4294967296, "ok": 3})"));
  ScopedLogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("volume", 7), 7);
  // Read a second time on purpose, for the check below that the warning is logged once per key.
  EXPECT_EQ(PlayerPrefs::GetInt("volume", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("name", "x"), "x");
  EXPECT_EQ(PlayerPrefs::GetInt("big", 1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("ok", 1), 3);
  const std::string at = "PlayerPrefs: " + Prefs().string() + ": ";
  EXPECT_EQ(log->Count(at + "'volume' holds \"loud\", not an integer from -2147483648 to 2147483647; the default is used."), 1)
      << "once, not at every read\n" << log->Dump();
  EXPECT_TRUE(log->Contains(LogLevel::Warning, at + "'name' holds 4, not a string; the default is used."));
  EXPECT_TRUE(log->Contains(LogLevel::Warning,
                            at + "'big' holds 4294967296, not an integer from -2147483648 to 2147483647; the default is used."));
}

// Links are planted at each name the engine writes to, all leading to files in a folder outside.
// Whether a write is refused or replaces the link, those files must still read "precious" at the
// end.
TEST_F(DataFolder, WritesInTheDataFolderNeverFollowALink) {
  const std::filesystem::path data = dir.path() / "data", outside = dir.path() / "outside";
  std::filesystem::create_directories(data);
  // Creates one target file outside the data folder and returns its path, so that a link can be
  // made to it in the same expression.
  const auto victim = [&](const std::string& name) {
    std::filesystem::create_directories(outside);
    EXPECT_TRUE(FileSystem::WriteFileAtomic(outside / name, "precious"));
    return outside / name;
  };
  // The log and the lock: refused with the reason, the target untouched.
  std::filesystem::create_symlink(victim("log"), data / "snackora.log");
  std::string why;
  EXPECT_FALSE(Debug::OpenLogFile((data / "snackora.log").string(), &why));
  EXPECT_EQ(why, "it is a symbolic link");
  std::filesystem::create_symlink(victim("lock"), data / "snackora.lock");
  EXPECT_FALSE(FileSystem::FolderLock::Acquire(data, &why));
  EXPECT_EQ(why, (data / "snackora.lock").string() + " is a symbolic link");
  // A link planted under the name of a save's temporary file is replaced, not written through;
  // a link at the save's own name is replaced by the file.
  const std::filesystem::path save = data / "soft.data";
  // The temporary name depends on the save's path and the process id. The test can therefore work
  // it out in advance and put a link exactly where the write will go.
  std::filesystem::create_symlink(victim("tmp"), FileSystem::TemporaryNameFor(save, ::getpid()));
  std::filesystem::create_symlink(victim("target"), save);
  ASSERT_TRUE(FileSystem::WriteFileAtomic(save, "{\"_amount\":5}", FileSystem::Flush::Data, &why)) << why;
  // is_symlink examines the name itself without following it, so this shows that the link was
  // replaced and not merely written through.
  EXPECT_FALSE(std::filesystem::is_symlink(save));
  EXPECT_EQ(FileSystem::ReadFile(save), "{\"_amount\":5}");
  for (const char* name : {"log", "lock", "tmp", "target"}) EXPECT_EQ(FileSystem::ReadFile(outside / name), "precious") << name;
  // And a read of the data folder does not go through one.
  std::filesystem::create_symlink(outside / "target", data / "hard.data");
  // The target exists and is readable, so the failure can only come from Links::Refuse.
  EXPECT_FALSE(FileSystem::ReadFile(data / "hard.data", FileSystem::kSaveFile, &why, FileSystem::Links::Refuse));
  EXPECT_EQ(why, "it is a symbolic link");
}

TEST_F(DataFolder, ALogFileThatStopsTakingLinesIsReported) {
  // A file size limit stands in for a full disk: writes past it fail as they would there.
  const std::string file = (dir.path() / "game.log").string();
  ASSERT_TRUE(Debug::OpenLogFile(file));
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
  // the write fails with "File too large" instead and the log can react to it.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again afterwards.
  small.rlim_cur = 64;
  ScopedLogCapture log;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // Each line takes 27 characters and a newline, 28 bytes. Two fit into 64 bytes (56) and the
  // third would need 84, so the later lines fail as well, yet a single report is expected.
  for (int i = 0; i < 10; ++i) Debug::Log("a line of some twenty bytes");
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  // The first line logged after the limit is lifted, and so the one whose success brings the "is
  // written again" message.
  Debug::Log("after");
  Debug::CloseLogFile();
  EXPECT_EQ(log->Count("Debug: the log file " + file + " cannot be written (File too large); its lines are missing from "
                                                      "here on until it can"),
            1)
      << log->Dump();
  EXPECT_TRUE(log->Contains("Debug: the log file " + file + " is written again; lines are missing before this one"));
}

TEST(FileSystemPaths, OnlyRelativePathsInsideTheFolderAreSafe) {
  // Two dots count only as a whole path part, so "..hidden" and "a/..b" pass as ordinary names.
  for (const char* ok : {"Windows/Popup", "a/b/c.json", "..hidden", "a/..b"}) EXPECT_TRUE(FileSystem::IsSafeRelativePath(ok)) << ok;
  // "a/.." is refused although it never leaves the folder: a ".." part is not resolved first.
  // Backslashes and drive letters are refused too, even where the system would treat them as plain
  // characters.
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a/..", "a\\b", "C:/x"})
    EXPECT_FALSE(FileSystem::IsSafeRelativePath(bad)) << bad;
}

}  // namespace
