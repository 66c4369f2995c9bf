#include "FuzzSupport.h"

#include "engine/core/Debug.h"
#include "engine/EngineTypes.h"
#include "game/GameTypes.h"

#include <cstdlib>
#include <unistd.h>

namespace fuzz {

namespace {
struct Scratch {
  std::filesystem::path path;
  Scratch() {
    // In memory where the system offers it: the loaders sync what they write (a copy of each
    // unreadable save), which on a disk would make every run wait for it.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path();
    path = base / ("snackora-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};
}  // namespace

const std::filesystem::path& ScratchFolder() {
  static Scratch s;
  return s.path;
}

void SetUpOnce() {
  static bool done = [] {
    // The console stays quiet unless asked (a replay of one input shows what it logs with
    // SNACKORA_FUZZ_LOG=1); the lines are still made and written to the sinks.
    engine::Debug::SetConsoleEnabled(std::getenv("SNACKORA_FUZZ_LOG") != nullptr);
    engine::RegisterEngineTypes();
    snackora::RegisterGameTypes();
    return true;
  }();
  (void)done;
}

}  // namespace fuzz
