// snackora_bake_navmesh: bakes the navigation meshes of the game's scenes and stores them in
// NavMeshes/ under the resources folder, where the game takes them instead of baking at start
// (engine/nav/NavMeshStore.h). Run it after changing anything a NavMeshSurface bakes from (the
// restaurant's objects, their meshes and places, the surface's settings):
//   build/app/snackora_bake_navmesh [--resources DIR] [--scene NAME]...
// The game starts as a new player starts it (a fresh data folder, seed 1) and plays 5 seconds;
// each --scene is then loaded by itself for a frame (a scene with a surface that the start does
// not reach). Every bake goes to a file named by its key; the stored files none of these baked
// are removed.
#include "engine/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/ProjectSettings.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMeshStore.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Headless.h"
#include "game/GameTypes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<std::string> extraScenes;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc) {
      extraScenes.push_back(argv[++i]);
    } else if (std::strcmp(argv[i], "--resources") == 0 && i + 1 < argc) {
      std::error_code ec;
      if (!fs::is_directory(argv[i + 1], ec)) {
        std::fprintf(stderr, "snackora_bake_navmesh: --resources: %s is not a folder\n", argv[i + 1]);
        return 2;
      }
      engine::Application::SetResourcesPath(fs::absolute(argv[++i], ec).lexically_normal().string());
    } else {
      const bool help = std::strcmp(argv[i], "--help") == 0;
      std::fprintf(help ? stdout : stderr, "Usage: snackora_bake_navmesh [--resources DIR] [--scene NAME]...\n");
      return help ? 0 : 2;
    }
  }
  const fs::path folder = fs::path(engine::Application::resourcesPath()) / "NavMeshes";
  std::error_code ec;
  const fs::path data = fs::temp_directory_path(ec) / ("snackora-bake-navmesh-" + std::to_string(getpid()));
  fs::remove_all(data, ec);
  engine::Application::SetPersistentDataPath(data.string());
  std::string error;
  if (!engine::Application::OpenDataFolder(&error)) {
    std::fprintf(stderr, "snackora_bake_navmesh: %s\n", error.c_str());
    return 1;
  }
  engine::Debug::SetLevel(engine::LogLevel::Error);
  engine::RegisterEngineTypes();
  snackora::RegisterGameTypes();
  engine::ProjectSettings::Load();
  if (engine::ProjectSettings::scenes().empty()) {
    std::fprintf(stderr, "snackora_bake_navmesh: the scene list in ProjectSettings.json is empty\n");
    return 1;
  }
  std::vector<std::string> scenes = {engine::ProjectSettings::scenes().front()};
  scenes.insert(scenes.end(), extraScenes.begin(), extraScenes.end());

  engine::NavMeshStore::SetOutputFolder(folder.string());
  std::vector<std::string> written;
  int failed = 0;
  for (size_t i = 0; i < scenes.size(); ++i) {
    engine::LaunchOptions run;
    run.headless = true;
    // The start scene as the game plays it, into the scene it leads to; the others by themselves.
    if (i == 0) run.seconds = 5.0;
    else run.frames = 1;
    run.scene = scenes[i];
    engine::Random::InitState(1);
    if (engine::RunHeadless(run) != 0) {
      std::fprintf(stderr, "snackora_bake_navmesh: scene %s did not run\n", scenes[i].c_str());
      ++failed;
    }
    for (const std::string& name : engine::NavMeshStore::written())
      if (std::find(written.begin(), written.end(), name) == written.end()) written.push_back(name);
  }
  engine::NavMeshStore::SetOutputFolder("");
  for (const std::string& name : written) std::printf("stored %s\n", (folder / name).c_str());
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->path().extension() != ".navmesh" || std::find(written.begin(), written.end(), name) != written.end()) continue;
    std::error_code rm;
    if (fs::remove(it->path(), rm)) std::printf("removed %s (no scene bakes it any more)\n", it->path().c_str());
  }
  fs::remove_all(data, ec);
  return failed ? 1 : 0;
}
