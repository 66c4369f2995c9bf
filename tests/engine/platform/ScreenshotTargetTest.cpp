// The screenshot goes only where a picture belongs: a regular file it replaces, or a new one in
// a folder that exists.
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/platform/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One folder holds each kind of target. Every path is first put to ScreenshotTargetRefusal and
// then to WritePng, and the two must agree: the write succeeds exactly when the refusal is empty,
// and otherwise logs that same reason as an error.
TEST(ScreenshotTarget, OnlyARegularFileOrANewOneInAnExistingFolderTakesThePicture) {
  const fs::path dir = fs::temp_directory_path() / ("shot-" + std::to_string(::getpid()));
  // A folder left by an earlier process with the same id would make create_symlink and mkfifo fail
  // on names already taken.
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "old.png") << "old";
  std::ofstream(dir / "kept.txt") << "kept";
  fs::create_symlink(dir / "kept.txt", dir / "link.png");
  // Opening a FIFO for writing waits for a reader, so a WritePng that opened the file before
  // checking its kind would hang here.
  ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);
  const struct {
    fs::path file;
    std::string refusal;
  } cases[] = {
      {dir / "new.png", ""},
      {dir / "old.png", ""},
      {dir / "link.png", "it is a symbolic link"},
      {"/dev/full", "it is not a regular file"},
      {dir / "fifo.png", "it is not a regular file"},
      {dir / "folder", "it is a folder"},
      {dir / "missing" / "deeper" / "a.png", "the folder " + (dir / "missing" / "deeper").string() + " does not exist"},
  };
  const std::vector<uint8_t> pixel = {255, 0, 0, 255};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    EXPECT_EQ(engine::ScreenshotTargetRefusal(c.file.string()), c.refusal);
    engine::ScopedLogCapture log;
    EXPECT_EQ(engine::WritePng(c.file.string(), 1, 1, pixel), c.refusal.empty());
    if (!c.refusal.empty()) {
      EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Screenshot: couldn't write '" + c.file.string() + "': " + c.refusal))
          << log->Dump();
    }
  }
  EXPECT_EQ(engine::FileSystem::ReadFile(dir / "new.png").value_or("").substr(1, 3), "PNG");
  EXPECT_EQ(engine::FileSystem::ReadFile(dir / "old.png").value_or("").substr(1, 3), "PNG");
  // Writing through link.png would have replaced this text, so it shows that the link was not
  // followed.
  EXPECT_EQ(engine::FileSystem::ReadFile(dir / "kept.txt"), "kept");
  EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
  EXPECT_FALSE(fs::exists(dir / "missing")) << "no folder is made";
  fs::remove_all(dir);
}

}  // namespace
