#include "FuzzSupport.h"

#include "engine/core/Debug.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"

#include <cstdlib>
#include <unistd.h>

namespace fuzz {

namespace {
struct Scratch {
  std::filesystem::path path;
  Scratch() {
    path = std::filesystem::temp_directory_path() / ("snackora-fuzz-" + std::to_string(::getpid()));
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
