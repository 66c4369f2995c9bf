// The data folder belongs to one game at a time, and what a killed game left half-written is
// cleared away the next time the folder is opened.
#include "engine/core/TestProbe.h"

#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::FileSystem::FolderLock;

// Lists matches at any depth, as paths relative to the folder. Directory iteration has no fixed
// order, so callers should use the count or compare with an empty list.
std::vector<std::string> TemporariesIn(const fs::path& folder) {
  std::vector<std::string> out;
  for (auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file() && engine::FileSystem::IsOurTemporaryName(e.path().filename().string()))
      out.push_back(fs::relative(e.path(), folder).string());
  return out;
}

// Points the application at a temporary folder without opening it, since opening takes the lock
// and clears temporaries, which the tests want to time themselves.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = Application::persistentDataPath();
    Application::SetPersistentDataPath(dir.str());
  }
  void TearDown() override {
    // The folder is closed before the old path is put back, so the lock is let go before the path
    // changes. This runs after tests that closed it themselves, too.
    Application::CloseDataFolder();
    Application::SetPersistentDataPath(saved);
  }
  void Touch(const std::string& relative) {
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // when this helper returns.
    fs::create_directories((dir.path() / relative).parent_path());
    std::ofstream(dir.path() / relative) << "x";
  }
  coretest::TempDir dir;
  std::string saved;
};

TEST_F(DataFolderTest, OpeningRemovesOnlyTemporaryFilesOfOurOwnNaming) {
  // These names share a pattern: a .data file or prefs.json, optionally .corrupt with or without a
  // number, and then .tmp followed by digits.
  const std::vector<std::string> ours = {"balance/currency/soft.data.tmp4242", "prefs.json.tmp17",
                                         "General/session_length.data.corrupt.tmp9",
                                         "balance/upgrades/unit_model_grill.data.corrupt.3.tmp123"};
  // Each of these misses the pattern in some way: no digits after .tmp, letters in their place, a
  // base name that is not a save file, a word where the .corrupt number belongs, or no temporary
  // ending at all.
  const std::vector<std::string> theirs = {"balance/currency/soft.data", "notes.tmp", "picture.png.tmp12",
                                           "soft.data.tmpabc", "soft.data.tmp", "snackora.log", "prefs.json",
                                           "x.data.corrupt.three.tmp5"};
  for (auto& f : ours) Touch(f);
  for (auto& f : theirs) Touch(f);
  std::string error;
  ASSERT_TRUE(Application::OpenDataFolder(&error)) << error;
  for (auto& f : ours) EXPECT_FALSE(fs::exists(dir.path() / f)) << f << " is a dead run's temporary file";
  for (auto& f : theirs) EXPECT_TRUE(fs::exists(dir.path() / f)) << f << " is not ours to remove";
}

TEST_F(DataFolderTest, ASecondHolderIsRefusedWithTheFolderNamedUntilTheFirstLetsGo) {
  std::string error;
  ASSERT_TRUE(Application::OpenDataFolder(&error)) << error;
  // The second attempt comes from the same process and is refused as well, so the lock separates
  // holders and not just processes.
  EXPECT_EQ(FolderLock::Acquire(dir.path(), &error), nullptr) << "the folder is the running game's";
  EXPECT_EQ(error, "in use by another process");
  Application::CloseDataFolder();

  auto other = FolderLock::Acquire(dir.path(), &error);
  ASSERT_NE(other, nullptr) << error;
  EXPECT_FALSE(Application::OpenDataFolder(&error));
  EXPECT_EQ(error, "the data folder " + dir.str() + " is in use by another process");
  Touch("soft.data.tmp77");
  EXPECT_TRUE(fs::exists(dir.path() / "soft.data.tmp77")) << "a folder in use is left alone";
  // Destroying the lock object releases the folder, and the next open succeeds without further
  // steps.
  other.reset();
  EXPECT_TRUE(Application::OpenDataFolder(&error)) << error;

  // A data folder that cannot be made says why, and names it.
  Application::CloseDataFolder();
  // A plain file now stands where the data folder should be, so no directory can be made there.
  // Only the start of the message is compared, as the reason after it comes from the system.
  Touch("file");
  Application::SetPersistentDataPath((dir.path() / "file").string());
  EXPECT_FALSE(Application::OpenDataFolder(&error));
  EXPECT_EQ(error.rfind("the data folder " + (dir.path() / "file").string() + " cannot be used: ", 0), 0u) << error;
}

// A game killed at random moments of a save storm: after the next start no temporary file is
// left and every save file holds one whole version.
TEST_F(DataFolderTest, KillsDuringASaveStormLeaveNoTemporaryFileAfterTheNextStart) {
  // The fixed seed repeats the same delays, from 2 ms to just under 22 ms, on each run. Where in a
  // save a kill lands still depends on the machine's timing.
  std::mt19937 random(7);
  const std::vector<std::string> files = {"balance/currency/soft.data", "balance/currency/hard.data",
                                          "balance/upgrades/unit_model_grill.data", "General/session_length.data"};
  // Keeps the largest number of leftovers seen after any one kill. It has to be taken each round,
  // because the next child clears the folder when it opens it.
  int leftBehind = 0;
  for (int kill = 0; kill < 20; ++kill) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never leave this block, or a second copy of the test run would carry on. It
    // writes until it is killed, and if the folder cannot be opened it leaves through _exit, which
    // skips the exit handlers inherited from the parent.
    if (child == 0) {
      std::string error;
      if (!Application::OpenDataFolder(&error)) ::_exit(3);
      // Synced like the game's saves: a kill often lands between writing and renaming.
      const std::string padding(16 * 1024, ' ');
      for (long n = 0;; ++n) {
        const std::string& file = files[static_cast<size_t>(n) % files.size()];
        // The padding makes each write long enough to be interrupted, and the closing brace comes
        // last, so a file cut short does not parse.
        std::string text = R"({"_amount":)" + std::to_string(n) + R"(,"pad":")" + padding + R"("})";
        engine::FileSystem::WriteFileAtomic(dir.path() / file, text, engine::FileSystem::Flush::Data);
      }
    }
    ::usleep(static_cast<useconds_t>(2000 + random() % 20000));
    ::kill(child, SIGKILL);
    // Waiting makes sure the child is dead and its lock released before the next round or the
    // final open asks for the folder.
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that failed to open the folder exits with 3 instead of dying by the signal, and this
    // tells the two apart.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the storm ran until killed (exit " << WEXITSTATUS(status) << ")";
    leftBehind = std::max(leftBehind, static_cast<int>(TemporariesIn(dir.path()).size()));
  }
  // Without a leftover the check for an empty list below would pass even if opening removed
  // nothing.
  ASSERT_GT(leftBehind, 0) << "no kill landed between a write and its rename; the storm proves nothing";
  std::string error;
  ASSERT_TRUE(Application::OpenDataFolder(&error)) << error;
  EXPECT_EQ(TemporariesIn(dir.path()), std::vector<std::string>{}) << "at most " << leftBehind << " were lying there";
  for (auto& f : files) {
    // A file may be missing if no child lived long enough to finish its first save, and that is
    // allowed. One that exists must be whole.
    if (!fs::exists(dir.path() / f)) continue;
    auto text = engine::FileSystem::ReadFile(dir.path() / f);
    ASSERT_TRUE(text);
    // With exceptions turned off, the parser returns a discarded value for broken text instead of
    // throwing, so a damaged file fails this check and the loop goes on.
    EXPECT_FALSE(nlohmann::json::parse(*text, nullptr, false).is_discarded()) << f << " is whole";
  }
}

}  // namespace
